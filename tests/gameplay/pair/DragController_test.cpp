/*
 * Checks how the drag controller turns touches into picking up, carrying and throwing objects in
 * the small level built by the pair fixture. A test lets an object come to rest, converts world
 * positions to screen points for the touch driver, and steps frames between touch events, because
 * the controller reacts frame by frame. The later tests cover the conditions under which a touch
 * must do nothing: the triple mode, a press taken by the UI, and a paused or won level.
 */
#include <gtest/gtest.h>

#include "PairFixture.h"
#include "platform/ui.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"

namespace q3d::test {
namespace {

// Starts each test from a level with no objects in play, so a press can hit nothing but what the
// test has placed.
class DragControllerTest : public PairFixture {
  protected:
    void SetUp() override {
        PairFixture::SetUp();
        loadEmptyLevel();
    }
    // Gives the object 30 frames to fall and come to rest, so that later movement comes from the
    // drag and not from the drop.
    Draggable& settled(int kind, float x, float z) {
        Draggable& d = put(kind, 0, x, z);
        h->frames(30);
        return d;
    }
    // Down on the object, still for a few steps (it is picked up and the rest point taken).
    void pressOn(const Draggable& d) {
        touch->touchDown(screenOf(d.gameObject().position()));
        h->frames(3);
    }
};

TEST_F(DragControllerTest, FingerDownOnFloorThenSlidingOntoObjectPicksItUp) {
    Draggable& d = settled(3, 2.0f, 3.0f);
    touch->touchDown(screenOf({-2.0f, 0.0f, 3.0f}));
    h->frames(2);
    EXPECT_FALSE(dc->selectedObject);
    // Moves the finger from x = -2 to 2 in four steps of one unit, with a frame after each, so the
    // controller sees the finger arrive over the object.
    for (int i = 1; i <= 4; ++i) {
        touch->touchMove(screenOf({-2.0f + static_cast<float>(i), 0.0f, 3.0f}));
        h->frames(1);
    }
    EXPECT_EQ(dc->selectedObject.get(), &d);
    EXPECT_TRUE(logged("Selected kind3"));
}

TEST_F(DragControllerTest, APressJustOffAnObjectsEdgeStillPicksItAndOneFarOffDoesNot) {
    struct Case {
        float offEdge;  // world units beyond the box's right face
        bool picked;
    };
    // The box's right face is at x = 0.4, so the presses land at 0.4, 0.6 and 1.9. Each round puts
    // the same object back in the middle before pressing.
    for (const Case c : {Case{0.0f, true}, Case{0.2f, true}, Case{1.5f, false}}) {
        Draggable& d = settled(3, 0.0f, 3.0f);
        touch->touchDown(screenOf({0.4f + c.offEdge, 0.0f, 3.0f}));
        h->frames(2);
        EXPECT_EQ(dc->selectedObject.get() == &d, c.picked) << c.offEdge;
        touch->touchUp(screenOf({0.4f + c.offEdge, 0.0f, 3.0f}));
        h->frames(3);
    }
}

TEST_F(DragControllerTest, FlickReleasesWithEightTimesTheMoveSinceTheLastRest) {
    Draggable& d = settled(3, 0.0f, 3.0f);
    pressOn(d);
    ASSERT_EQ(dc->selectedObject.get(), &d);
    touch->touchMove(screenOf({2.0f, 0.0f, 3.0f}));
    h->frames(1);
    touch->touchUp(screenOf({2.0f, 0.0f, 3.0f}));
    // Letting go takes two frames: in the first the object is lifted to the throwing height, in
    // the second it is released with its velocity.
    h->frames(1);  // ended: thrown from above the release point
    EXPECT_NEAR(d.gameObject().position().y, dc->extraHeightForThrow + static_cast<float>(dc->dragHeight),
                0.1f);
    h->frames(1);  // no finger left: released
    EXPECT_FALSE(dc->selectedObject);
    // The expected velocity comes from the controller's own two points: a move of about 2 units
    // gives about 16 units per second. The bounds on `moved` then tie those points to the finger's
    // real path.
    const glm::vec3 moved = dc->currentMousePos - dc->downMousePos;
    const glm::vec3 v = d.body()->velocity();
    EXPECT_NEAR(v.x, 8.0f * moved.x, 1e-3f);
    EXPECT_NEAR(v.z, 8.0f * moved.z, 1e-3f);
    EXPECT_GT(moved.x, 1.5f);  // about the two units the finger travelled
    EXPECT_LT(moved.x, 2.2f);
    EXPECT_NEAR(moved.z, 0.0f, 0.3f);
}

TEST_F(DragControllerTest, FingerRestingThenLiftedThrowsWithZeroVelocity) {
    Draggable& d = settled(5, 1.0f, 2.0f);
    const glm::vec2 finger = screenOf(d.gameObject().position());
    pressOn(d);
    ASSERT_EQ(dc->selectedObject.get(), &d);
    // The finger lifts where it went down. The press frames already set the rest point, so the
    // move since then, and with it the throw, is about zero.
    touch->touchUp(finger);
    h->frames(2);
    EXPECT_FALSE(dc->selectedObject);
    const glm::vec3 v = d.body()->velocity();
    // The hit point on the risen object wanders by a fraction of a millimetre, no more.
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    EXPECT_NEAR(v.z, 0.0f, 0.01f);
    EXPECT_GT(v.y, -0.5f);  // only this step's gravity
}

TEST_F(DragControllerTest, CarriedObjectStaysInsideTheWallsMarginAndHidesToggleWall) {
    Draggable& d = settled(2, 0.0f, 2.0f);
    // Placing the object by hand already switched this wall off, so it is switched on again to see
    // that the pick-up hides it.
    dc->toggleWall->setActive(true);
    pressOn(d);
    // Twelve steps of 0.5 take the finger to x = 6, close to the wall centred at 6.6. The object
    // must stop earlier, at the wall's position less wallWidth.
    for (int i = 1; i <= 12; ++i) {
        touch->touchMove(screenOf({0.5f * static_cast<float>(i), 0.0f, 2.0f}));
        h->frames(1);
    }
    EXPECT_FALSE(dc->toggleWall->activeSelf());
    const float limit = dc->rightWall->position().x - static_cast<float>(dc->wallWidth);
    EXPECT_LT(d.gameObject().position().x, limit);
    EXPECT_GT(d.gameObject().position().x, limit - 1.0f);  // it followed up to the margin
    EXPECT_NEAR(d.gameObject().position().y, static_cast<float>(dc->dragHeight), 0.3f);
}

TEST_F(DragControllerTest, PickedObjectGrowsAndShrinksBackOnRelease) {
    Draggable& d = settled(4, 0.0f, 0.0f);
    const float original = d.originalScale.x;
    pressOn(d);
    // The growth is animated, so the size is read after some time and with a tolerance relative to
    // the original size.
    h->advance(0.3);
    EXPECT_NEAR(d.gameObject().localScale().x, original * dc->scaleFactor, 0.03f * original);
    touch->touchUp(screenOf(d.gameObject().position()));
    h->advance(0.4);
    EXPECT_NEAR(d.gameObject().localScale().x, original, 0.05f * original);
}

TEST_F(DragControllerTest, TripleModeControllerIgnoresTouchesEvenWhenEnabled) {
    Draggable& d = settled(3, 0.0f, 2.0f);
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_3X;
    // Touch is still enabled here, which shows that the game mode alone makes the controller
    // ignore the press.
    ASSERT_TRUE(dc->isTouchEnable);
    pressOn(d);
    touch->touchMove(screenOf({2.0f, 0.0f, 2.0f}));
    h->frames(3);
    EXPECT_FALSE(dc->selectedObject);
    EXPECT_FALSE(logged("Selected kind3"));
}

TEST_F(DragControllerTest, APressTheUiTookNeverDragsTheObjectUnderIt) {
    Draggable& d = settled(3, 0.0f, 2.0f);
    const glm::vec3 before = d.gameObject().position();
    GameObject& canvas = ui::canvas();
    // A panel filling the whole canvas, so any press lands on the UI first. It gets a frame before
    // the press that follows.
    GameObject& panel = ui::element(canvas, "Panel", ui::fill());
    ui::backdrop(panel);
    h->frames(1);
    pressOn(d);
    for (int i = 1; i <= 4; ++i) {
        touch->touchMove(screenOf({0.5f * static_cast<float>(i), 0.0f, 2.0f}));
        h->frames(1);
    }
    EXPECT_FALSE(dc->selectedObject);
    EXPECT_FALSE(logged("Selected kind3"));
    // Allows a little settling by the physics, but far less than the 2 units the finger moves.
    EXPECT_LT(glm::distance(d.gameObject().position(), before), 0.05f);
    touch->touchUp(screenOf({2.0f, 0.0f, 2.0f}));
    h->frames(2);

    panel.setActive(false);  // the panel closed: the same press now picks the object
    pressOn(d);
    EXPECT_EQ(dc->selectedObject.get(), &d);
}

TEST_F(DragControllerTest, NoDraggingWhileTheLevelIsPausedOrWon) {
    struct Case {
        const char* name;
        bool win;
    };
    // The object, the press and the expected result are the same in both cases; just the way the
    // clock is stopped differs.
    for (const Case c : {Case{"paused", false}, Case{"won", true}}) {
        Draggable& d = settled(3, 0.0f, 2.0f);
        if (c.win) {
            clock->Win();
        } else {
            clock->Pause();
        }
        pressOn(d);
        EXPECT_FALSE(dc->selectedObject) << c.name;
        touch->touchUp(screenOf(d.gameObject().position()));
        h->frames(2);
        // Undoes either stop, so the next round starts with the level running.
        clock->Resume();
    }
}

}  // namespace
}  // namespace q3d::test
