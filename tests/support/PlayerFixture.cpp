#include "support/PlayerFixture.h"

#include "ads/AdsManager.h"
#include "ads/AdsSetup.h"
#include "ads/MediationManager.h"
#include "app/AppManager.h"
#include "platform/ads.h"
#include "platform/datetime.h"
#include "platform/engine/Screen.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "scenes/LevelScenes.h"
#include "storage/GamePlayMode.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"
#include "support/TestAssets.h"

namespace q3d::test {

void PlayerFixture::SetUpTestSuite() { packagedAssets(); }

void PlayerFixture::SetUp() {
    screen().width = 1080;
    screen().height = 1920;
    h = std::make_unique<Harness>(0.02);
    root_ = suiteRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    startFreshGame(root_);
    if (::testing::Test::HasFatalFailure()) return;
    AppManager::instance().setupUserProfile();
    log::setEnabled(true);
    sink_ = log::addSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    globals().userProfile.lives = 5;
    globals().gameSettings.gamePlayMode = GamePlayMode::MATCH_3X;
    // Installed long enough ago for rewarded videos; the scripted SDK has one ready.
    setDateTime(prefs(), PrefKeys::installDt, DateTime::now().addSeconds(-3600));
    auto sdk = std::make_unique<ScriptedAdSdk>();
    ads = sdk.get();
    setAdSdk(std::move(sdk));
    MediationManager::resetInstance();
    AdsManager::reset();
    installAdsHooks();
    MediationManager::instance().initMediation();
    ads->completeInit();
    ads->rewardedReady = true;
    registerLevelScenes();
}

void PlayerFixture::TearDown() {
    h.reset();
    setAdSdk(nullptr);
    ads = nullptr;
    MediationManager::resetInstance();
    AdsManager::reset();
    log::removeSink(sink_);
    endGame(root_);
    screen() = Screen{};
}

bool PlayerFixture::logged(const std::string& fragment) const {
    for (const auto& l : lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace q3d::test
