/*
 * Drives a SimPushBanner on the harness clock: a banner ends by a tap, by running out of time or
 * by being replaced, and only the tap runs its callback.
 */
#include "platform/sim/SimPushBanner.h"

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "support/TestHarness.h"

namespace q3d::test {
namespace {

PushNotification sale() {
    PushNotification n;
    n.id = 7;
    n.title = "Sale";
    n.message = "Half price";
    return n;
}

TEST(SimPushBannerTest, ATapOpensOnceAndTheBannerLeavesByItselfOtherwise) {
    Harness h;
    h.engine().registerScene("Empty", [](Scene&) {});
    h.load("Empty");
    sim::SimPushBanner banner;
    int opened = 0;
    banner.show(sale(), [&opened] { ++opened; });
    h.advance(1.0);
    ASSERT_TRUE(banner.shown());
    banner.tap();
    // The second tap finds no banner and must not open the notification again.
    banner.tap();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(banner.shown());

    banner.show(sale(), [&opened] { ++opened; });
    // Half a second beyond the limit, so the result does not hang on the exact last frame.
    h.advance(sim::SimPushBanner::ShownSeconds + 0.5);
    EXPECT_FALSE(banner.shown());
    EXPECT_EQ(opened, 1) << "an unread banner does not open the notification";
}

TEST(SimPushBannerTest, ANewNotificationReplacesTheOneShown) {
    Harness h;
    h.engine().registerScene("Empty", [](Scene&) {});
    h.load("Empty");
    sim::SimPushBanner banner;
    int first = 0;
    int second = 0;
    // Separate counters show whose callback the tap ran, not just that one ran.
    banner.show(sale(), [&first] { ++first; });
    banner.show(sale(), [&second] { ++second; });
    h.advance(0.5);
    banner.tap();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace q3d::test
