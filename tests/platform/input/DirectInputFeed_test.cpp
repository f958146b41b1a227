/*
 * Checks that a direct input feed turns window fractions into screen pixels and hands the back key
 * to Input, both read back after a frame has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/input_feed.h"
#include "support/TestHarness.h"

namespace q3d::test {
namespace {

TEST(DirectInputFeedTest, PlacesWindowFractionsOnTheScreenWithYUp) {
    // Fractions count down from the top of the window, positions count up from the bottom. On a
    // 960 high screen a fraction of 0.25 becomes (1 - 0.25) * 960 = 720, and a fraction of 1
    // becomes 0.
    const struct Case {
        int width, height;
        glm::vec2 fraction, expected;
    } cases[] = {{540, 960, {0.25f, 0.25f}, {135.0f, 720.0f}},
                 {1080, 1920, {0.25f, 0.25f}, {270.0f, 1440.0f}},
                 {540, 960, {0.0f, 1.0f}, {0.0f, 0.0f}}};
    const Screen saved = screen();
    for (const Case& c : cases) {
        Harness harness;
        screen().width = c.width;
        screen().height = c.height;
        const auto feed = makeDirectInputFeed();
        feed->touchDown(0, c.fraction);
        harness.frames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::getTouch(0).position, c.expected) << c.width;
    }
    screen() = saved;
}

TEST(DirectInputFeedTest, TheBackKeyIsPressedForOneFrame) {
    Harness harness;
    const auto feed = makeDirectInputFeed();
    feed->backKey();
    harness.frames(1);
    EXPECT_TRUE(Input::backPressed());
    harness.frames(1);
    EXPECT_FALSE(Input::backPressed());
}

}  // namespace
}  // namespace q3d::test
