/*
 * Extends the game fixture with a portrait screen, the triple mode and the ad layer running over a
 * scripted SDK. The SDK goes in before the ad managers are reset and initialised, and completeInit
 * then finishes the initialisation by hand.
 */
#include "support/PlayerFixture.h"

#include "ads/AdsManager.h"
#include "ads/AdsSetup.h"
#include "ads/MediationManager.h"
#include "platform/ads.h"
#include "platform/datetime.h"
#include "platform/engine/Screen.h"
#include "platform/prefs.h"
#include "scenes/LevelScenes.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PreferenceKeys.h"

namespace q3d::test {

void PlayerFixture::SetUp() {
    screen().width = 1080;
    screen().height = 1920;
    GameFixture::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_3X;
    // Installed long enough ago for rewarded videos; the scripted SDK has one ready.
    setDateTime(prefs(), PrefKeys::installDt, DateTime::now().addSeconds(-3600));
    auto sdk = std::make_unique<ScriptedAdSdk>();
    // The plain pointer is taken before the move, which empties sdk.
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
    // The harness ends while the ad layer is still there; the base TearDown resets it again, which
    // does nothing on an empty pointer.
    h.reset();
    setAdSdk(nullptr);
    ads = nullptr;
    MediationManager::resetInstance();
    AdsManager::reset();
    GameFixture::TearDown();
    screen() = Screen{};
}

}  // namespace q3d::test
