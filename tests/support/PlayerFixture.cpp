#include "support/PlayerFixture.h"

#include "ads/RewardedVideoOffer.h"
#include "app/AppManager.h"
#include "app/Globals.h"
#include "platform/engine/Screen.h"
#include "platform/log.h"
#include "scenes/LevelScenes.h"
#include "storage/GamePlayMode.h"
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
    registerLevelScenes();
}

void PlayerFixture::TearDown() {
    h.reset();
    RewardedVideoOffer::setSource(nullptr);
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
