/*
 * Checks which store address is opened for a given platform name, by setting the name in the
 * session state and reading back the last address the device was told to open.
 */
#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/device.h"
#include "storage/ProcessRecords.h"
#include "storage/SessionStateWrite.h"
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
        // The "linux" case shows that a name other than the two mobile ones gets the iOS page.
        writeSessionState().os = os;
        RateUsManager::openStorePage();
        EXPECT_EQ(device().lastOpenedURL(), url) << os;
    }
    resetProcessRecords();
    setConfig(AppConfig{});
}

}  // namespace
}  // namespace q3d
