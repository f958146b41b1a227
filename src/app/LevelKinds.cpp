/*
 * Works out which object kinds a level may draw from and whether the player has run out of levels.
 * The rule itself, buildLevelKinds, touches no global state; getCurrentLevelObjectsIndex feeds it
 * the current level's row, the database's unlocks and the player state, then reports a fallback.
 * The newest unlock is written to the player state first and read back from there as the kind to
 * leave out.
 */
#include "app/LevelKinds.h"

#include <algorithm>
#include <charconv>

#include "app/AppManager.h"
#include "platform/log.h"
#include "storage/DatabaseManager.h"
#include "storage/LevelRun.h"
#include "storage/PlayerStateWrite.h"

namespace q3d {
namespace {

// Level data are trusted content; a piece that is not a number is skipped and logged.
std::vector<int> parseList(const std::string& objList) {
    std::vector<int> out;
    std::size_t begin = 0;
    // With <=, a list ending in a comma yields one last empty piece, which is dropped silently; so
    // "3, 5,,x" gives 3 and 5 and logs only x.
    while (begin <= objList.size()) {
        std::size_t end = objList.find(',', begin);
        if (end == std::string::npos) end = objList.size();
        std::string piece = objList.substr(begin, end - begin);
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) {
            out.push_back(value);
        } else if (!piece.empty()) {
            log::error("objList entry is not a number: " + piece);
        }
        begin = end + 1;
    }
    return out;
}

}  // namespace

LevelKindsResult buildLevelKinds(const std::string& objList, const std::vector<int>& unlocks, int lastUnlock,
                                 int objCount) {
    std::vector<int> pooled = parseList(objList);
    pooled.insert(pooled.end(), unlocks.begin(), unlocks.end());
    LevelKindsResult result;
    // A linear search rather than a set keeps first-seen order: the level's own kinds stay ahead
    // of the unlocked ones.
    for (int kind : pooled) {
        if (std::find(result.kinds.begin(), result.kinds.end(), kind) == result.kinds.end()) {
            result.kinds.push_back(kind);
        }
    }
    std::erase(result.kinds, lastUnlock);
    // Equality is not enough: with objCount 3, four kinds pass, while three are replaced by 0 to
    // 5.
    if (static_cast<int>(result.kinds.size()) > objCount) return result;
    result.fellBack = true;
    result.kinds.clear();
    for (int i = 0; i < 2 * objCount; ++i) result.kinds.push_back(i);
    return result;
}

std::vector<int> getCurrentLevelObjectsIndex() {
    if (!levelRun().gameLevel) return {};
    DatabaseManager& db = DatabaseManager::instance();
    writePlayerState().lastUnlockedObj = getLastUnlockObject();
    LevelKindsResult r = buildLevelKinds(levelRun().gameLevel->objList, db.GetUnlockObjects(),
                                         playerState().lastUnlockedObj, levelRun().gameLevel->objCount);
    if (r.fellBack) {
        log::error("objList.Count <= Globals.gameLevel.objCount");
        AppManager::instance().logAnalyticsEvents(
            "LvlDefExp_" + std::to_string(levelRun().gameLevel->levelNo), false);
    }
    return r.kinds;
}

int getLastUnlockObject() { return DatabaseManager::instance().GetLastUnlockObject(); }

bool isGameCompleted() {
    return !DatabaseManager::instance().GetGameLevelByLevelNo(playerState().userProfile.curLevel).has_value();
}

}  // namespace q3d
