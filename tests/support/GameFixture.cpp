/*
 * Runs a fresh game around a gtest case: SetUp starts the harness and the game in a folder of its
 * own, then subscribes to the log and the sound player, which fill two lists. The counting helpers
 * read those lists, and TearDown undoes the subscriptions before the game is closed.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "app/AppManager.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "storage/PlayerStateWrite.h"
#include "support/TestAssets.h"

namespace q3d::test {

void GameFixture::SetUpTestSuite() { packagedAssets(); }

void GameFixture::SetUp() {
    h = std::make_unique<Harness>(0.02);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together keep the folders of two tests apart, even when their short
    // names match.
    root_ = suiteRoot() / (std::string(test->test_suite_name()) + "." + test->name());
    startFreshGame(root_);
    // A fatal failure inside startFreshGame only returns from that function, so it has to be
    // checked here.
    if (::testing::Test::HasFatalFailure()) return;
    AppManager::instance().setupUserProfile();
    log::setEnabled(true);
    sink_ = log::addSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    soundSink_ = audio().played.subscribe([this](const PlayRecord& r) { sounds.push_back(r.name); });
    writePlayerState().userProfile.lives = 5;
}

void GameFixture::TearDown() {
    h.reset();
    // Both callbacks capture this, so they must be gone before the fixture is destroyed.
    audio().played.unsubscribe(soundSink_);
    log::removeSink(sink_);
    endGame(root_);
}

int GameFixture::countLogged(const std::string& fragment) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

bool GameFixture::logged(const std::string& fragment) const { return countLogged(fragment) > 0; }

int GameFixture::played(const std::string& clipName) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clipName));
}

}  // namespace q3d::test
