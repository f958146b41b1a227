/*
 * Runs the home page inside a real home scene and checks the play button with its level ring, the
 * pair and triple mode switch, and the free video button with its payout. Tests that need a
 * special starting point write it into the player state, settings, preferences, reward table or ad
 * stub before loadHome(), because the page is expected to show what was stored when it loaded.
 * They then tap objects by name and read the outcome from HomePageManager, the stored state or the
 * dialog on top. The ring's formula is checked separately, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/home/HomePageManager.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/config.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRun.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

struct RingCase {
    int curLevel;
    int totalLevels;
    float fill;
};

class ProgressRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(ProgressRingTest, TheRingGrowsWithTheSquareRootOfTheShareOfLevelsPlayed) {
    EXPECT_NEAR(HomePageManager::progressFor(GetParam().curLevel, GetParam().totalLevels), GetParam().fill,
                0.001f);
}

// All four fills fit sqrt(2c / (c + t)) for level c of t: 1 of 99 gives sqrt(2 / 100) = 0.1414,
// and 2500 of 5000 gives sqrt(5000 / 7500) = 0.8165. A plain sqrt(c / t) would give 0.1005 and
// 0.7071, so those two cases tell the formulas apart, while 0 and 5000 of 5000 pin the ends.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressRingTest,
                         ::testing::Values(RingCase{1, 99, 0.1414f}, RingCase{0, 5000, 0.0f},
                                           RingCase{5000, 5000, 1.0f}, RingCase{2500, 5000, 0.8165f}));

class HomePageTest : public test::HomeSceneTest {
  protected:
    HomePageManager& home() { return *SwipeManager::instance->homepagemanager; }
    // Returns an empty string when no screen is up, the top one is not an InfoDialog or its text
    // is unset, so a missing dialog fails the comparison instead of crashing the test.
    std::string infoText() {
        GameObject* o = ScreensManager::instance()->topScreen();
        InfoDialog* d = o ? o->getComponent<InfoDialog>() : nullptr;
        return d && d->infoText ? d->infoText->text : std::string();
    }
};

TEST_F(HomePageTest, ThePlayButtonShowsTheNextLevelAndItsRing) {
    writePlayerState().userProfile.curLevel = 12;
    loadHome();
    EXPECT_EQ(find("PlayButton")->getComponentInChildren<Text>(true) != nullptr, true);
    bool shown = false;
    std::vector<Text*> texts;
    find("PlayButton")->getComponentsInChildren(texts, true);
    for (Text* t : texts) shown = shown || t->text == "LEVEL 12";
    EXPECT_TRUE(shown);
    EXPECT_NEAR(home().progressFill->fillAmount, HomePageManager::progressFor(12, levelRun().totalLevels),
                1e-6f);
}

TEST_F(HomePageTest, ANewInstallationHidesTheModeSwitchUnlessTheAccountIsADeveloper) {
    prefs().setInt(PrefKeys::HideMode, 100);
    loadHome();
    EXPECT_FALSE(find("GameModeLayout")->activeSelf());
    engine().registerScene("Elsewhere", [](Scene&) {});
    h->load("Elsewhere");  // leave, then come back as a developer
    // HideMode stays at 100 for the second load, so only the listed user id and the session flag
    // can bring the switch back.
    AppConfig cfg = config();
    cfg.developerIds = {playerState().userProfile.userId};
    setConfig(cfg);
    writeSessionState().isDeveloperUser = true;
    loadHome();
    EXPECT_TRUE(find("GameModeLayout")->activeSelf());
    // The config and the session flag are reached through free functions, not fixture members, so
    // the test puts them back itself. The checks above are EXPECTs, which let the body run on to
    // here even when they fail.
    writeSessionState().isDeveloperUser = false;
    setConfig(AppConfig{});
}

TEST_F(HomePageTest, TheModeSwitchStartsAtTheSavedModeAndChangingItSavesTheOtherModeAndItsSubtitle) {
    prefs().setInt(PrefKeys::HideMode, -100);
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_2X;
    prefs().setInt(PrefKeys::gameMode, GamePlayMode::MATCH_2X);
    loadHome();
    EXPECT_FLOAT_EQ(home().sliderMode->value(), 0.0f);
    EXPECT_EQ(home().modeSubtitle->text, HomePageManager::pairSubtitle);
    tap("ModeTripleButton");
    EXPECT_EQ(gameSettings().gamePlayMode, GamePlayMode::MATCH_3X);
    EXPECT_EQ(home().modeSubtitle->text, HomePageManager::tripleSubtitle);
    tap("ModePairButton");
    EXPECT_EQ(gameSettings().gamePlayMode, GamePlayMode::MATCH_2X);
    EXPECT_EQ(prefs().getInt(PrefKeys::gameMode), GamePlayMode::MATCH_2X);
    // The literal pins the wording itself; the comparison with pairSubtitle above would still pass
    // if the constant changed.
    EXPECT_EQ(home().modeSubtitle->text, std::string("Drag two alike onto the platform"));
}

TEST_F(HomePageTest, TheFreeVideoShowsOnlyWhileOneIsAvailableAndPaysTheVideoReward) {
    ads->rewardedReady = false;
    loadHome();
    EXPECT_FALSE(find("HomeVideoButton")->activeSelf());
    ads->rewardedReady = true;
    tap("TabShop");  // showing the home again checks again
    advance(0.4);
    tap("TabHome");
    advance(0.4);
    ASSERT_TRUE(find("HomeVideoButton")->activeInHierarchy());
    EXPECT_EQ(home().videoRwdText->text, "+25");
    const int before = playerState().userProfile.currency;
    tap("HomeVideoButton");
    finishVideo(true);
    EXPECT_EQ(videosShown(), 1);
    EXPECT_EQ(playerState().userProfile.currency, before + 25);
    EXPECT_EQ(infoText(), "You got +25 Diamonds");
}

TEST_F(HomePageTest, AVideoClosedEarlyPaysNothing) {
    loadHome();
    const int before = playerState().userProfile.currency;
    tap("HomeVideoButton");
    finishVideo(false);
    EXPECT_EQ(playerState().userProfile.currency, before);
    EXPECT_EQ(ScreensManager::instance()->stackCount(), 0);
}

TEST_F(HomePageTest, WithoutAVideoRewardDefinitionTheButtonReadsPlusTwenty) {
    // Works on a copy of the stored reward config, so only tag1 differs when it is saved. The
    // cache has to be reloaded after the save and before loadHome(), or the page could still be
    // served the old table.
    FeaturesConfig rewards = *DatabaseManager::instance().GetFeaturesConfig(FeaturesTypes::RewardDef);
    rewards.tag1 = R"([{"type":60,"hints":50,"pauses":0,"status":100,"msg":"You got +050 Diamonds"}])";
    ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(rewards));
    DatabaseManager::instance().loadFeaturesConfigCache();
    loadHome();
    EXPECT_EQ(home().videoRwdText->text, "+20");
}

}  // namespace
}  // namespace q3d
