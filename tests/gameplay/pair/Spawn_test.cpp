/*
 * Checks which kinds a level load puts on the field and what a new spawn does to the platform. An
 * earlier level's unlock takes over the first entry of the index list, and the active lists A and
 * B are then filled from that list in step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PairFixture.h"
#include "storage/LevelRun.h"
#include "storage/PlayerState.h"

namespace q3d::test {
namespace {

GameLevel row(int levelNo, const std::string& objList, int objCount, int unlockObj) {
    GameLevel r;
    r.levelNo = levelNo;
    r.time = 90;
    r.objList = objList;
    r.objCount = objCount;
    r.unlockObj = unlockObj;
    return r;
}

class PairSpawnTest : public PairFixture {};

TEST_F(PairSpawnTest, NewestUnlockedKindReplacesTheFirstShuffledKind) {
    // Kind 9 is missing from the second level's own list, so finding it there proves that it came
    // from this unlock.
    setRows({row(1, "1,2,3,4", 2, 9)});
    loadLevel(row(2, "1,2,3,4,5,6", 3, 0));
    ASSERT_EQ(playerState().lastUnlockedObj, 9);
    EXPECT_EQ(spawner->objIndexList.size(), 6u);  // overwritten, not inserted
    EXPECT_EQ(spawner->objIndexList[0], 9);
    ASSERT_EQ(spawner->activeDraggablesA.size(), 3u);
    ASSERT_EQ(spawner->activeDraggablesB.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {  // the two copies of each kind at the same position
        EXPECT_EQ(spawner->activeDraggablesA[i]->matchName, spawner->activeDraggablesB[i]->matchName);
    }
    EXPECT_EQ(spawner->activeDraggablesA[0]->matchName, "kind9");
    // Three kinds with two copies each.
    EXPECT_EQ(levelRun().remaintingObjs, 6);
}

TEST_F(PairSpawnTest, WithoutEarlierUnlocksNothingIsForcedIn) {
    setRows({row(1, "1,2,3,4", 2, 0)});
    loadLevel(row(2, "1,2,3,4,5,6", 3, 0));
    EXPECT_EQ(playerState().lastUnlockedObj, -1);
    const auto& kinds = spawner->objIndexList;
    // The order is shuffled, so the check is on range alone; a stray -1 or 0 would be counted too.
    EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(), [](int k) { return k < 1 || k > 6; }), 0);
}

TEST_F(PairSpawnTest, SpawningAgainForgetsThePlatformsHeldObjects) {
    loadEmptyLevel();
    Draggable& a = drop(2, 0, -2.0f);
    h->advance(0.8);
    ASSERT_EQ(platform->match1.get(), &a);
    // Fills the second slot by hand, so that both slots have something to lose when the spawn
    // runs.
    platform->match2 = spawner->draggablesB[3];
    spawner->SpawnObjects_2x();
    EXPECT_FALSE(platform->match1);
    EXPECT_FALSE(platform->match2);
}

}  // namespace
}  // namespace q3d::test
