// The first level's grid, caption and pointing hand.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "gameplay/GameCore.h"
#include "gameplay/HandDemoManager.h"
#include "gameplay/TutorialManager_3x.h"
#include "platform/engine/Engine.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"

namespace q3d::test {
namespace {

// Both accessors follow the tutorial's instance without a null check, so a test calls loadLevel
// before using them.
class TutorialTest : public EconomyFixture {
  protected:
    TutorialManager_3x& tutorial() { return *TutorialManager_3x::instance; }
    HandDemoManager& hand() { return *tutorial().handDemo; }
};

TEST_F(TutorialTest, LevelOneLaysFourKindsOutInRowsOfThree) {
    // The level asks for 4 kinds although the list names 7, which gives 4 x 3 = 12 objects.
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    ASSERT_TRUE(tutorial().runTutorial);
    const std::vector<Handle<Draggable>>& grid = tutorial().objsList;
    ASSERT_EQ(grid.size(), 12u);
    const float rowsZ[] = {6, 4, 2, 0};
    const float columnsX[] = {-2, 0, 2};
    // Index i lies in row i / 3 and column i % 3, and i / 3 * 3 is the first object of its row.
    // For i = 7 that is row 2, column 1, so z = 2 and x = 0, and its kind is compared with that of
    // object 6.
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const glm::vec3 p = grid[i]->gameObject().position();
        EXPECT_NEAR(p.z, rowsZ[i / 3], 1e-4) << i;
        EXPECT_NEAR(p.x, columnsX[i % 3], 1e-4) << i;
        EXPECT_NEAR(p.y, 1.0f, 1e-4) << i;
        EXPECT_EQ(grid[i]->matchName, grid[i / 3 * 3]->matchName) << "one kind per row";
    }
    EXPECT_TRUE(hand().isAnimRunning);
    EXPECT_TRUE(hand().targetObject == grid[0]);
    EXPECT_EQ(tutorial().infoText->text, "Tap to Select");
}

TEST_F(TutorialTest, AfterTheFirstTapTheCaptionSaysMatchThreeForTheRestOfTheLevel) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    // stopTutorial is what a tap triggers; the hand stops at once, while the caption needs time to
    // fade, hence the wait before its alpha is read.
    tutorial().stopTutorial();
    EXPECT_FALSE(hand().isAnimRunning);
    h->advance(0.5);
    EXPECT_NEAR(tutorial().infoText->color.a, 0.0f, 1e-3);
    // Repeating the restart shows that the second caption stays and never falls back to the first
    // one.
    for (int cycle = 0; cycle < 3; ++cycle) {
        tutorial().startTutorial({});
        h->advance(0.5);
        EXPECT_EQ(tutorial().infoText->text, "Match 3 Objects");
        EXPECT_NEAR(tutorial().infoText->color.a, 1.0f, 1e-3);
    }
}

TEST_F(TutorialTest, PlacementCyclesLeaveTheBoosterButtonsOffDuringTheTutorial) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    // The end of a placement cycle is called directly, without placing anything, to show that it
    // does not switch the buttons on while the tutorial runs.
    GameCore::instance->onPlacementCycleCompletion();
    ASSERT_EQ(tutorial().powerupsBtns.size(), 2u);
    for (const auto& b : tutorial().powerupsBtns) EXPECT_FALSE(b->interactable);
}

TEST_F(TutorialTest, BarObjectsAreSkippedAndTheHandPointsAtTheNextGridObject) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    // The grid is copied because startTutorial removes the bar's objects from objsList; through a
    // reference, grid[2] would then name another object.
    const std::vector<Handle<Draggable>> grid = tutorial().objsList;
    tutorial().stopTutorial();
    tutorial().startTutorial({grid[0], grid[1]});
    // Two of the 12 objects are in the bar, which leaves 10.
    EXPECT_EQ(tutorial().objsList.size(), 10u);
    EXPECT_TRUE(hand().targetObject == grid[2]);
    EXPECT_TRUE(hand().isAnimRunning);
}

TEST_F(TutorialTest, HandStopsAfterThreeLoopsWithoutATap) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    ASSERT_TRUE(hand().isAnimRunning);
    // Twenty seconds without a tap outlast the hand's three loops; the pointed object's outline
    // must go off with the hand.
    h->advance(20.0);
    EXPECT_FALSE(hand().isAnimRunning);
    EXPECT_FALSE(hand().handImage->activeSelf());
    EXPECT_EQ(tutorial().listNo, 1);
    EXPECT_FALSE(hand().targetObject->outline()->enabled());
}

TEST_F(TutorialTest, LevelTwoSpawnsScatteredObjectsWithoutAHand) {
    loadLevel(GameLevel{2, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    EXPECT_FALSE(tutorial().runTutorial);
    EXPECT_TRUE(tutorial().objsList.empty());
    EXPECT_FALSE(hand().isAnimRunning);
    EXPECT_FALSE(hand().handImage->activeSelf());
}

TEST_F(TutorialTest, TheMarkedSlotIsWhereThePointedObjectWillLand) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    // Objects 0 to 2, 3 to 5 and 6 to 8 are three different kinds, so the index alone tells the
    // kind in the cases below.
    const std::vector<Handle<Draggable>> grid = tutorial().objsList;  // rows of one kind
    const Draggable& firstKind = *grid[0];
    const Draggable& secondKind = *grid[3];
    struct Case {
        std::vector<Handle<Draggable>> bar;
        const Draggable* object;
        int slot;
    };
    // An object lands right behind the last of its kind in the bar, or at the end if its kind is
    // absent. With a bar of first, second, second, a first-kind object takes slot 1; with second,
    // second, first, a second-kind object takes slot 2.
    for (const Case& c :
         {Case{{}, &firstKind, 0}, Case{{grid[3]}, &firstKind, 1},
          Case{{grid[0], grid[3], grid[4]}, &firstKind, 1}, Case{{grid[3], grid[0], grid[6]}, &secondKind, 1},
          Case{{grid[3], grid[4], grid[0]}, &secondKind, 2}}) {
        EXPECT_EQ(TutorialManager_3x::destinationSlot(c.bar, *c.object), c.slot) << c.bar.size();
    }
}

TEST_F(TutorialTest, TheDestinationSlotPulsesOverItsAnchorUntilTheTap) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    const std::vector<Handle<Draggable>> grid = tutorial().objsList;
    GameObject& marker = *tutorial().slotPulse;
    // Compares screen centres with a tolerance of one pixel and reads both anew on each call, so
    // it can be used again after the marker has moved.
    const auto markerOver = [&](int slot) {
        const glm::vec2 at = rectTransformOf(marker).screenCenter();
        const glm::vec2 anchor = tutorial().slotAnchors[static_cast<std::size_t>(slot)]->screenCenter();
        return glm::distance(at, anchor) < 1.0f;
    };
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_TRUE(markerOver(0));
    tutorial().stopTutorial();
    EXPECT_FALSE(marker.activeSelf());
    tutorial().startTutorial({grid[0], grid[3]});  // the hand points at grid[1], behind grid[0]
    EXPECT_TRUE(marker.activeSelf());
    // The object joins its own kind at slot 1, although the bar already holds two objects and slot
    // 2 is the first empty one.
    EXPECT_TRUE(markerOver(1));
}

TEST_F(TutorialTest, TheCaptionsPillFadesInAndOutWithTheCaption) {
    loadLevel(GameLevel{1, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
    CanvasGroup& pill = *tutorial().captionGroup;
    // Half a second lets each fade finish before the pill's alpha is read.
    h->advance(0.5);
    EXPECT_NEAR(pill.alpha, 1.0f, 1e-3);
    tutorial().stopTutorial();
    h->advance(0.5);
    EXPECT_NEAR(pill.alpha, 0.0f, 1e-3);
}

}  // namespace
}  // namespace q3d::test
