/*
 * Checks that opening the store page picks the Android address for "android" and the iOS address
 * for the other two system names tried, "linux" included.
 */
#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/device.h"
#include "storage/Globals.h"
#include "ui/RateUsManager.h"

namespace q3d {
namespace {

TEST(RateUsTest, TheStorePageFollowsThePlatform) {
    AppConfig cfg;
    cfg.storeUrlAndroid = "https://store.test/android";
    cfg.storeUrlIos = "https://store.test/ios";
    setConfig(cfg);
    for (const auto& [os, url] :
         {std::pair{"android", "https://store.test/android"}, std::pair{"ios", "https://store.test/ios"},
          std::pair{"linux", "https://store.test/ios"}}) {
        globals().os = os;
        RateUsManager::openStorePage();
        EXPECT_EQ(device().lastOpenedURL(), url) << os;
    }
    // Both the globals and the configuration outlive the test, so they are put back for later
    // ones.
    Globals::reset();
    setConfig(AppConfig{});
}

}  // namespace
}  // namespace q3d
