/*
 * Drives simulated touches through whole frames and checks which pointer events reach the objects
 * under the finger, and in what order. Handlers on two boxes append to one shared list, and take()
 * empties it, so an expectation covers just the events since the previous take(). A touch call
 * alone delivers nothing: its effect shows when frame() runs, and a tap needs two frames. The
 * later tests narrow who hears a press, through layers, disabled or destroyed handlers,
 * cancellation and a UI router that is asked before the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/headless/TouchDriver.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "support/TestHarness.h"
#include "support/TopDownCamera.h"

namespace q3d::test {
namespace {

std::vector<std::string> calls;  // "Name:event" in order, for every recording handler

// Prefixes each event with its object's name, so one list shows the order of events between
// objects as well as within one.
struct Recorder : Component, PointerHandler {
    void add(const char* what) { calls.push_back(gameObject().name() + ":" + what); }
    void onMouseDown() override { add("down"); }
    void onMouseEnter() override { add("enter"); }
    void onMouseOver() override { add("over"); }
    void onMouseExit() override { add("exit"); }
    void onMouseDrag() override { add("drag"); }
    void onMouseUp() override { add("up"); }
    void onMouseUpAsButton() override { add("button"); }
};

struct PointerFixture : ::testing::Test {
    Harness harness;
    TouchDriver touch;
    GameObject* a = nullptr;
    GameObject* b = nullptr;

    PointerFixture() {
        // The list lives at file scope, so events left over from one test would otherwise show up
        // in the next.
        calls.clear();
        screen() = Screen{};
        test::topDownCamera();
        GameObject& floor = engine().createObject("Floor");
        // Half-extent 0.5 around y = -0.5 puts the floor's top at y = 0. The floor has a collider
        // but no Recorder, so touching it adds nothing to the list.
        floor.setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<Collider>(CollisionShape::box({20.0f, 0.5f, 20.0f}));
        // Boxes of half-extent 0.5 centred at y = 0.5 stand on the floor. A at x = -3 shows left
        // of the screen's middle and B at x = 3 right of it, which the UI router test relies on.
        a = &object("A", {-3.0f, 0.5f, 0.0f});
        b = &object("B", {3.0f, 0.5f, 0.0f});
    }
    static GameObject& object(const std::string& name, const glm::vec3& at) {
        GameObject& o = engine().createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(CollisionShape::box(glm::vec3(0.5f)));
        o.addComponent<Recorder>();
        return o;
    }
    void frame() { harness.frames(1); }
    // Hands the list over and leaves an empty one behind in the same step.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(PointerFixture, TapOnAnObjectPressesAndReleasesItAsAButton) {
    // The press and the release of a tap land in separate frames, so the first frame ends with A
    // still held.
    touch.tap(*a);
    frame();
    EXPECT_EQ(take(), (Calls{"A:down", "A:enter", "A:over"}));
    frame();
    EXPECT_EQ(take(), (Calls{"A:up", "A:button"})) << "no exit when the finger lifts";
}

TEST_F(PointerFixture, HeldPressReportsOverAndDragEveryFrame) {
    touch.touchDown(TouchDriver::screenPointOf(*a));
    frame();
    // Drops the down, enter and over of the first frame; what remains is the steady state, over
    // then drag once per frame.
    take();
    frame();
    frame();
    EXPECT_EQ(take(), (Calls{"A:over", "A:drag", "A:over", "A:drag"}));
}

TEST_F(PointerFixture, SlidingOntoAnotherObjectExitsTheFirstAndReleaseGoesToThePressedOne) {
    // Runs over three frames: press on A, slide to B, release there. In the second, hover events
    // follow the finger to B while the drag stays with A, the object the press began on.
    touch.pressAndRelease(*a, TouchDriver::screenPointOf(*b));
    frame();
    take();
    frame();
    EXPECT_EQ(take(), (Calls{"A:exit", "B:enter", "B:over", "A:drag"}));
    frame();
    EXPECT_EQ(take(), (Calls{"A:up"})) << "released over B: A hears the end of its press, not a click";
}

TEST_F(PointerFixture, PressOnTheFloorThenSlidingOntoAnObjectEntersIt) {
    // A point near the screen's corner, clear of both boxes.
    touch.touchDown({10.0f, 10.0f});
    frame();
    EXPECT_TRUE(take().empty());
    touch.touchMove(TouchDriver::screenPointOf(*b));
    frame();
    // No B:drag here: drag belongs to the object that was pressed, and this press began on the
    // floor.
    EXPECT_EQ(take(), (Calls{"B:enter", "B:over"}));
    touch.touchUp(TouchDriver::screenPointOf(*b));
    frame();
    EXPECT_TRUE(take().empty()) << "the press did not begin on B";
}

TEST_F(PointerFixture, ObjectMovingAwayUnderARestingFingerIsExited) {
    touch.touchDown(TouchDriver::screenPointOf(*a));
    frame();
    take();
    // The object moves and the finger does not, so the exit depends on looking again each frame at
    // what lies under a resting touch. A stays the pressed object and still gets its drag.
    a->setPosition({-3.0f, 0.5f, 6.0f});
    frame();
    EXPECT_EQ(take(), (Calls{"A:exit", "A:drag"}));
}

TEST_F(PointerFixture, IgnoreRaycastLayerAndTheLayerMaskHideObjects) {
    a->setLayer(Layers::IgnoreRaycast);
    touch.tap(*a);
    frame();
    frame();
    EXPECT_TRUE(take().empty());
    // Back on a visible layer, so the second half tests the mask alone: it lets through layer 7
    // and nothing else.
    a->setLayer(Layers::Default);
    Input::setPointerLayerMask(Layers::bit(7));
    touch.tap(*a);
    frame();
    frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerFixture, DisabledHandlersAndDestroyedObjectsHearNothing) {
    a->getComponent<Recorder>()->setEnabled(false);
    touch.tap(*a);
    frame();
    frame();
    EXPECT_TRUE(take().empty());

    touch.touchDown(TouchDriver::screenPointOf(*b));
    frame();
    take();
    // B goes away in the middle of its own press. Neither the next frame nor the later release may
    // report to it.
    engine().destroy(b);
    frame();
    touch.touchUp({10.0f, 10.0f});
    frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerFixture, CanceledPressEndsWithUpButNoClick) {
    touch.touchDown(TouchDriver::screenPointOf(*a));
    frame();
    take();
    // The finger still rests on A, so a plain release here would also give A:button; canceling
    // gives the up alone.
    Input::cancelAll();
    frame();
    EXPECT_EQ(take(), (Calls{"A:up"}));
}

TEST_F(PointerFixture, UiGetsThePressFirstAndTheWorldOnlyWhatTheUiLeaves) {
    std::vector<std::string> ui;
    // The UI owns the left half of the screen.
    Input::setUiRouter([&](const PointerEvent& e) {
        // Indexed by the phase's numeric value, so the order must match the enum's: 0 is down, 3
        // is cancel.
        const char* names[] = {"down", "move", "up", "cancel"};
        ui.push_back(names[static_cast<int>(e.phase)]);
        // Returning true claims the press for the UI. The answer to the down decides who gets the
        // rest of it.
        return e.position.x < screen().width / 2.0f;
    });
    // The 5 pixel shift gives the router a move to see between the down and the up.
    touch.pressAndRelease(*a, TouchDriver::screenPointOf(*a) + glm::vec2(5.0f, 0.0f));  // A is on the left
    frame();
    frame();
    frame();
    EXPECT_TRUE(take().empty()) << "the world never saw a press the UI took";
    EXPECT_EQ(ui, (std::vector<std::string>{"down", "move", "up"}));

    ui.clear();
    touch.tap(*b);  // B is on the right
    frame();
    EXPECT_FALSE(Input::getTouch(0).claimedByUi);
    frame();
    // Both frames of the tap are collected by one take(), hence press and release in a single
    // list.
    EXPECT_EQ(take(), (Calls{"B:down", "B:enter", "B:over", "B:up", "B:button"}));
    EXPECT_EQ(ui, (std::vector<std::string>{"down"})) << "a press the UI left is not followed further";
}

TEST_F(PointerFixture, RawTouchesStillListPressesTheUiTook) {
    Input::setUiRouter([](const PointerEvent&) { return true; });
    touch.tap(*a);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::getTouch(0).claimedByUi);
}

}  // namespace
}  // namespace q3d::test
