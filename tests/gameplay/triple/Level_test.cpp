// Level definitions and spawning: the candidate kinds, the shuffle, the forced newest kind,
// the win test and the reveal of an unlocked kind.
#include <algorithm>
#include <numeric>

#include "TripleFixture.h"
#include "app/LevelKinds.h"
#include "gameplay/triple/GameRandom.h"
#include "storage/LevelRun.h"
#include "storage/PlayerState.h"
#include "storage/SessionState.h"

namespace q3d::test {
namespace {

// One row of the pool table. The name is printed with a failed check so the row can be told apart,
// and lastUnlock is -1 where there is no newest kind to take out.
struct KindsCase {
    const char* name;
    std::string objList;
    std::vector<int> unlocks;
    int lastUnlock;
    int objCount;
    std::vector<int> expected;
    bool fellBack;
};

// The pool is objList followed by the unlocks, without repeats and without the newest unlock. It
// is kept only if it still holds more than objCount kinds; otherwise the kinds 0 to 2 * objCount -
// 1 replace it. In the last row "1,2" plus 8, less the newest 8, leaves two kinds. Two is not more
// than objCount 2, so the result is 0 to 3.
TEST(LevelKinds, PoolsDeduplicatesRemovesNewestAndFallsBackAtTheBoundary) {
    const KindsCase cases[] = {
        {"exactly objCount entries fall back", "1,2,3", {}, -1, 3, {0, 1, 2, 3, 4, 5}, true},
        {"objCount + 1 entries are kept", "1,2,3,4", {}, -1, 3, {1, 2, 3, 4}, false},
        {"a kind in objList and the unlocks counts once, at its objList place",
         "7,3,9",
         {3, 12},
         -1,
         2,
         {7, 3, 9, 12},
         false},
        {"the newest unlock is taken out of the pool", "1,2,3", {5, 8}, 8, 2, {1, 2, 3, 5}, false},
        {"taking out the newest unlock can reach the fallback", "1,2", {8}, 8, 2, {0, 1, 2, 3}, true},
    };
    for (const KindsCase& c : cases) {
        const LevelKindsResult r = buildLevelKinds(c.objList, c.unlocks, c.lastUnlock, c.objCount);
        EXPECT_EQ(r.kinds, c.expected) << c.name;
        EXPECT_EQ(r.fellBack, c.fellBack) << c.name;
    }
}

TEST(LevelKinds, ShuffleFromZeroMovesEveryEntryAndKeepsAPermutation) {
    // A fixed seed makes the 50 runs the same each time the test is started.
    gameRandom().seed(7);
    for (int run = 0; run < 50; ++run) {
        std::vector<int> list(9);
        std::iota(list.begin(), list.end(), 0);
        SpawnObjectsManager::shuffle(list, 0);
        // The list starts with value i at index i, so finding i there again means the entry did
        // not move. A plain random shuffle would leave some entries in place now and then.
        for (int i = 0; i < 9; ++i) EXPECT_NE(list[static_cast<std::size_t>(i)], i);
        // Sorted, the values must be 0 to 8 again, which shows that none was lost or doubled.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(9);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(sorted, expected);
    }
}

class LevelSpawn : public TripleFixture {};

// Three candidates for three places do not exceed objCount, so the level draws from kinds 0 to 5.
// The bound of 6 tells the two pools apart: with the row's own list the first three entries would
// be 4, 5 and 6 in some order, and 6 would fail.
TEST_F(LevelSpawn, TooFewCandidatesTakeTheFallbackWithItsLogAndEvent) {
    loadLevel({.levelNo = 1, .time = 90, .objCount = 3, .objList = "4,5,6", .unlockObj = 0});
    EXPECT_TRUE(logged("objList.Count <= Globals.gameLevel.objCount"));
    const auto& pending = sessionState().analyticsPendingEvtList;
    EXPECT_NE(std::find(pending.begin(), pending.end(), "LvlDefExp_1"), pending.end());
    for (int kind : std::vector<int>(spawner->objIndexList.begin(), spawner->objIndexList.begin() + 3)) {
        EXPECT_LT(kind, 6);
    }
}

TEST_F(LevelSpawn, WithoutEarlierUnlocksNothingIsForcedIn) {
    loadLevel({.levelNo = 1, .time = 90, .objCount = 2, .objList = "10,11,12,13", .unlockObj = 0});
    EXPECT_EQ(playerState().lastUnlockedObj, -1);
    // The index list keeps the whole pool of four, while only objCount kinds reach the active
    // lists.
    EXPECT_EQ(spawner->objIndexList.size(), 4u);
    EXPECT_EQ(spawner->activeDraggablesA.size(), 2u);
    EXPECT_EQ(spawner->activeDraggablesC.size(), 2u);
    // Two kinds with three copies each.
    EXPECT_EQ(levelRun().remaintingObjs, 6);
}

// The rows of levels 1 to 3 are stored first because loadLevel stores just the row of level 4. The
// newest kind, 40, has to come from level 3, the last unlock before the current level.
TEST_F(LevelSpawn, TheNewestUnlockedKindIsSpawnedOnTopOfTheLevelsKinds) {
    setRows({{.levelNo = 1, .time = 90, .objCount = 2, .objList = "1,2,3"},
             {.levelNo = 2, .time = 90, .objCount = 2, .objList = "1,2,3", .unlockObj = 30},
             {.levelNo = 3, .time = 90, .objCount = 2, .objList = "1,2,3", .unlockObj = 40}});
    loadLevel({.levelNo = 4, .time = 90, .objCount = 2, .objList = "10,11,12,13", .unlockObj = 0});
    const int newest = playerState().lastUnlockedObj;
    // Asserted, not just expected, because the value is used below as an index into draggablesA.
    ASSERT_EQ(newest, 40);
    ASSERT_EQ(spawner->objIndexList.front(), newest);
    // The newest kind and objCount - 1 shuffled ones.
    EXPECT_EQ(spawner->activeDraggablesA.size(), 2u);
    EXPECT_TRUE(spawner->draggablesA[static_cast<std::size_t>(newest)]->gameObject().activeSelf());
    EXPECT_EQ(levelRun().remaintingObjs, 6);
}

// With objCount 1 there are three objects in play. Two are switched off by hand, so the one in the
// bar alone decides the win test; once it is off too, the same call reports the win.
TEST_F(LevelSpawn, WinTestFailsWhileOneObjectRestsInTheBar) {
    loadLevel({.levelNo = 1, .time = 90, .objCount = 1, .objList = "5,6"});
    ASSERT_EQ(spawner->activeDraggablesA.size(), 1u);
    Draggable& a = *spawner->activeDraggablesA[0];
    Draggable& b = *spawner->activeDraggablesB[0];
    Draggable& c = *spawner->activeDraggablesC[0];
    place(a);
    b.gameObject().setActive(false);
    c.gameObject().setActive(false);
    EXPECT_FALSE(spawner->CheckWin());
    a.gameObject().setActive(false);
    EXPECT_TRUE(spawner->CheckWin());
    EXPECT_TRUE(logged("winner"));
}

// The reveal is one of two ways on from a level. An unlockObj of 0 goes straight to the next-level
// screen, while kind 40 opens the panel and turns its model.
TEST_F(LevelSpawn, RevealTurnsKindsUpTo220AndShowsLaterOnesStill) {
    struct Case {
        int unlockObj;
        bool panel;
        bool turns;
    };
    // The fixture catalogue is small: kind 221 is checked on a copy with that many kinds.
    for (const Case c : {Case{0, false, false}, Case{40, true, true}}) {
        loadLevel({.levelNo = 1, .time = 90, .objCount = 1, .objList = "5,6", .unlockObj = c.unlockObj});
        clock->CheckForUnlockPack();
        EXPECT_EQ(levels->newPackPanel->activeSelf(), c.panel) << c.unlockObj;
        EXPECT_EQ(levels->doRotate, c.turns) << c.unlockObj;
        // Just one of the two screens may be up, hence the negated panel value.
        EXPECT_EQ(clock->nextLevelScreen->activeSelf(), !c.panel) << c.unlockObj;
    }
}

// A kind is its index in the list, so the 64 kinds of the fixture must grow to 222 before 221 can
// be looked up. This has to follow loadLevel, which fetches the spawner of the new scene.
TEST_F(LevelSpawn, RevealOfKind221ShowsThePanelWithoutTurning) {
    loadLevel({.levelNo = 1, .time = 90, .objCount = 1, .objList = "5,6", .unlockObj = 221});
    // Grow the catalogue to 222 kinds so 221 is a valid kind.
    while (spawner->draggablesA.size() < 222) {
        GameObject& o = engine().activeScene()->createObject("extra");
        o.addComponent<Rigidbody>();
        spawner->draggablesA.emplace_back(&o.addComponent<Draggable>("extra", glm::vec3(0.0f)));
        o.setActive(false);
    }
    clock->CheckForUnlockPack();
    EXPECT_TRUE(levels->newPackPanel->activeSelf());
    EXPECT_FALSE(levels->doRotate);
    // The model is dereferenced below, so a missing one ends the test here.
    ASSERT_TRUE(levels->newModel);
    const glm::quat before = levels->newModel->gameObject().rotation();
    h->advance(0.5);
    // The dot product of two unit rotations is the cosine of half the angle between them. It stays
    // at 1 for a model standing still, and the tolerance of 1e-4 lets through about 1.6 degrees.
    EXPECT_NEAR(glm::dot(before, levels->newModel->gameObject().rotation()), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace q3d::test
