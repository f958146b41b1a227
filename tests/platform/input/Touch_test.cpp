/*
 * Checks how Input turns queued touch, mouse and key events into the state a frame sees. Events
 * change nothing until the next frame starts, and events that cannot share a frame, such as a
 * press and its release, are spread over successive ones. Each test therefore queues input, runs a
 * frame and reads phases, positions or keys. The mouse and the TouchDriver feed the same touch
 * list, so both are read back through getTouch().
 */
#include <gtest/gtest.h>

#include "platform/headless/TouchDriver.h"
#include "platform/input.h"
#include "support/TestHarness.h"

namespace q3d::test {
namespace {

struct TouchFixture : ::testing::Test {
    Harness harness;
    TouchDriver touch;
    void frame() { harness.frames(1); }
};

TEST_F(TouchFixture, TapShowsBeganThenEndedThenNothing) {
    touch.touchDown({100.0f, 200.0f});
    touch.touchUp({100.0f, 200.0f});
    EXPECT_EQ(Input::touchCount(), 0) << "nothing before the frame starts";
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown());
    // No new input is queued: this frame delivers the release left over from before the first one.
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp());
    EXPECT_FALSE(Input::getMouseButton());
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchFixture, HeldFingerMovesThenRests) {
    touch.touchDown({10.0f, 10.0f});
    frame();
    touch.touchMove({20.0f, 15.0f});
    touch.touchMove({30.0f, 40.0f});  // moves within one frame coalesce
    frame();
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(30.0f, 40.0f));
    // The delta spans the whole frame, from the last shown position (10, 10) to the final (30,
    // 40); the stop at (20, 15) leaves no trace.
    EXPECT_EQ(t.deltaPosition, glm::vec2(20.0f, 30.0f));
    frame();
    t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, glm::vec2(0.0f));
    EXPECT_TRUE(Input::getMouseButton());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30.0f, 40.0f));
}

TEST_F(TouchFixture, MoveThenUpInOneFrameShowsTheMoveFirst) {
    touch.touchDown({0.0f, 0.0f});
    frame();
    touch.touchMove({5.0f, 0.0f});
    // The move and the release were queued together, but the frame shows Moved and the release
    // waits for the next one, so the movement is not lost.
    touch.touchUp({5.0f, 0.0f});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(TouchFixture, MouseLeftButtonIsOneFinger) {
    Input::mouseMove({50.0f, 60.0f});
    frame();
    EXPECT_EQ(Input::touchCount(), 0) << "a mouse without its button pressed is no finger";
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50.0f, 60.0f));
    Input::mouseDown({50.0f, 60.0f});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    Input::mouseMove({70.0f, 60.0f});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    Input::mouseUp({70.0f, 60.0f});
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp());
}

TEST_F(TouchFixture, MultiTouchSwitchDecidesWhetherASecondFingerCounts) {
    for (bool multi : {true, false}) {
        // Clears fingers and settings from the previous round, so the second round starts without
        // touches.
        Input::reset();
        Input::setMultiTouchEnabled(multi);
        touch.touchDown({10.0f, 10.0f}, 0);
        frame();
        touch.touchDown({90.0f, 90.0f}, 1);
        frame();
        EXPECT_EQ(Input::touchCount(), multi ? 2 : 1) << multi;
        // With the switch off this finger was never counted, and its release must not disturb the
        // one that was.
        touch.touchUp({90.0f, 90.0f}, 1);
        touch.touchUp({10.0f, 10.0f}, 0);
        frame();
        frame();
        EXPECT_EQ(Input::touchCount(), 0) << multi;
    }
}

TEST_F(TouchFixture, FingerIdsStayStableAndFreedIdsAreReused) {
    touch.touchDown({1.0f, 1.0f}, 0);
    touch.touchDown({2.0f, 2.0f}, 1);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    touch.touchUp({1.0f, 1.0f}, 0);
    // Two frames are needed: the first shows finger 0 as Ended, the second drops it from the list.
    frame();
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1)
        << "the remaining finger keeps its id and becomes the first touch";
    touch.touchDown({3.0f, 3.0f}, 2);
    frame();
    // The new finger takes the free id 0 though the driver calls it 2. It is listed second, so the
    // list order follows arrival, not id.
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
}

TEST_F(TouchFixture, OutOfRangeTouchIsDefault) {
    // No finger is down, so index 3 is past the end and yields a default Touch.
    const Touch t = Input::getTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.position, glm::vec2(0.0f));
}

TEST_F(TouchFixture, CancelAllEndsEveryFingerAsCanceledAndReleasesKeys) {
    touch.touchDown({1.0f, 1.0f});
    Input::keyDown(Key::Space);
    frame();
    EXPECT_TRUE(Input::getKey(Key::Space));
    Input::cancelAll();
    frame();
    // The canceled finger stays listed for this frame, so code that tracks it can see how it
    // ended.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::getKey(Key::Space));
}

TEST_F(TouchFixture, EscapeIsTheBackKeyForExactlyOneFrame) {
    touch.pressBack();
    EXPECT_FALSE(Input::backPressed());
    frame();
    // Press and release fall in the same frame: backPressed() reports the press, while getKey()
    // reports the state after both.
    EXPECT_TRUE(Input::backPressed());
    EXPECT_FALSE(Input::getKey(Key::Escape)) << "pressed and released within the frame";
    frame();
    EXPECT_FALSE(Input::backPressed());
}

TEST_F(TouchFixture, MouseWheelIsReportedForOneFrame) {
    Input::mouseWheel({0.0f, 2.0f});
    Input::mouseWheel({0.0f, 1.0f});
    frame();
    // Wheel steps queued before one frame add up, 2 + 1 = 3, and the sum is gone a frame later.
    EXPECT_EQ(Input::scrollDelta(), glm::vec2(0.0f, 3.0f));
    frame();
    EXPECT_EQ(Input::scrollDelta(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace q3d::test
