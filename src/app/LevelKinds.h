#pragma once
// The rule that turns the current level's row into its candidate kinds: the level's own
// list, then every kind unlocked earlier, duplicates dropped, the newest unlock taken out
// (it is forced into the level separately), with a fallback when too few are left.
// These are the application core's level operations (getCurrentLevelObjectsIndex,
// getLastUnlockObject, isGameCompleted); they live here so gameplay and tests share one rule.
#include <string>
#include <vector>

namespace q3d {

struct LevelKindsResult {
    std::vector<int> kinds;
    bool fellBack = false;  // too few candidates: 0 .. 2*objCount-1 was used instead
};

// The pure rule. `unlocks` in ascending level order; `lastUnlock` -1 when none.
LevelKindsResult buildLevelKinds(const std::string& objList, const std::vector<int>& unlocks, int lastUnlock,
                                 int objCount);

// On the current level (levelRun().gameLevel): sets playerState().lastUnlockedObj; the fallback logs
// "objList.Count <= Globals.gameLevel.objCount" and records "LvlDefExp_<level>".
std::vector<int> getCurrentLevelObjectsIndex();
int getLastUnlockObject();
// No level row for the profile's curLevel.
bool isGameCompleted();

}  // namespace q3d
