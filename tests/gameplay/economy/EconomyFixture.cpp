#include "EconomyFixture.h"

#include <unistd.h>

#include "ads/AdsManager.h"
#include "ads/AdsSetup.h"
#include "ads/MediationManager.h"
#include "app/AppManager.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenes/LevelScenes.h"
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"
#include "support/TestAssets.h"
#include "ui/ScreensSetup.h"

namespace q3d::test {

void EconomyFixture::SetUpTestSuite() { packagedAssets(); }

void EconomyFixture::SetUp() {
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
    videos.sdk = sdk.get();
    setAdSdk(std::move(sdk));
    MediationManager::resetInstance();
    AdsManager::reset();
    installAdsHooks();
    MediationManager::instance().initMediation();
    videos.sdk->completeInit();
    videos.setAvailable(true);
    registerLevelScenes();
}

void EconomyFixture::TearDown() {
    h.reset();
    setAdSdk(nullptr);
    MediationManager::resetInstance();
    AdsManager::reset();
    log::removeSink(sink_);
    endGame(root_);
}

void EconomyFixture::setRows(const std::vector<GameLevel>& rows) { storeTripleLevels(rows); }

void EconomyFixture::loadLevel(const GameLevel& row) {
    setRows({row});
    globals().userProfile.curLevel = row.levelNo;
    h->load("NewGameMode");
    h->advance(2.3);  // the clock starts ticking 2 s after the level starts
}

void EconomyFixture::loadBare(const std::function<void(GameObject& canvas)>& build) {
    engine().registerScene("Bare", [build](Scene&) {
        GameObject& canvas = ui::canvas();
        if (build) build(canvas);
        addScreensManager(canvas, "NewGameMode");  // the level's screens, VideoAd among them
    });
    h->load("Bare");
    h->frames(1);
}

bool EconomyFixture::logged(const std::string& fragment) const {
    for (const auto& l : lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace q3d::test
