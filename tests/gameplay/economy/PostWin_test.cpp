// The end of a level in both modes: the pop-up offered after a win, pushed over the level's
// last screen and holding interstitials back until it closes; the bot closing it; and a
// notification tapped during a level, whose page waits for the home.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "ads/AdsPopup.h"
#include "app/AppManager.h"
#include "app/PopUp.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/datetime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "scenes/bot/Autoplay.h"
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "storage/Utillites.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

// Plays a level to its end in a chosen mode with one pop-up offer stored in the database. The
// offer is the same for every test, so whether it appears depends on the level number the test
// picks: 30 brings it up, 25 does not.
class PostWinTest : public EconomyFixture {
  protected:
    // The base fixture is set up first, and the offer is stored before a test loads its level.
    void SetUp() override {
        EconomyFixture::SetUp();
        FeaturesConfig row;
        row.type = FeaturesTypes::APP_REVIEW;
        row.status = 1;
        row.tag3 = "3";
        row.tag4 = "Enjoying the game?";
        row.tag5 = "Rate us";
        row.actDt = DateTime(2001, 1, 1);
        row.updatedAt = "2001-01-01 00:00:00";
        ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(row));
        // The date is counted back from the current clock, so the installation is one day old
        // whenever the test runs.
        setDateTime(prefs(), PrefKeys::installDt, DateTime::now() - TimeSpan::fromDays(1));
    }

    // Loads level `levelNo` of the mode (800 triple, 900 pair) and returns its clock.
    GameTimeManager* playLevel(int mode, int levelNo) {
        const GameLevel row{.levelNo = levelNo, .time = 90, .objCount = 1, .objList = "5,6"};
        if (mode == GamePlayMode::MATCH_3X) {
            loadLevel(row);
        } else {
            // The pair mode repeats by hand what has to be in place before its scene loads: the
            // mode in memory and in the saved settings, the level's row in the database, and the
            // player's current level pointing at that row.
            writeGameSettings().gamePlayMode = GamePlayMode::MATCH_2X;
            Utillites::saveGameMode(GamePlayMode::MATCH_2X);  // the scene reloads the settings
            // This is EXPECT because ASSERT needs a function that returns void; callers check the
            // returned clock for null instead.
            EXPECT_TRUE(DatabaseManager::instance().updateGameLevels({row}));
            writePlayerState().userProfile.curLevel = levelNo;
            h->load("Game");
            h->advance(2.3);
        }
        return GameTimeManager::instance.get();
    }

    // Without an active scene the name is empty, so a comparison fails with a readable message
    // instead of following a null pointer.
    static std::string sceneName() { return engine().activeScene() ? engine().activeScene()->name() : ""; }

    // Returns null when there is no screen manager, when the pop-up is not on the stack, or when
    // its object lacks the component. It asks whether the pop-up is on the stack, not whether it
    // is the topmost screen.
    static AdsPopup* popUpOnTop() {
        ScreensManager* screens = ScreensManager::instance();
        if (!screens || !screens->isOnStack(ScreenType::AdsPopup)) return nullptr;
        GameObject* o = screens->screenObject(ScreenType::AdsPopup);
        return o ? o->getComponent<AdsPopup>() : nullptr;
    }
};

// The parameter is the mode number, so every TEST_P below runs once for each mode.
class PostWinModeTest : public PostWinTest, public ::testing::WithParamInterface<int> {};

TEST_P(PostWinModeTest, AtLevelThirtyTheRatingOfferComesBeforeTheLastScreen) {
    const bool triple = GetParam() == GamePlayMode::MATCH_3X;
    GameTimeManager* clock = playLevel(GetParam(), 30);
    ASSERT_NE(clock, nullptr);
    // The scene name is kept before the level ends, to prove later that the pop-up did not replace
    // the scene.
    const std::string levelScene = sceneName();
    EXPECT_EQ(levelScene, triple ? "NewGameMode" : "Game");
    clock->showNextScreen();
    h->advance(0.5);
    AdsPopup* popUp = popUpOnTop();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->currentObj.PopUpType, PopUpTypes::APP_REVIEW);
    EXPECT_EQ(popUp->currentObj.BtnOkText, "Rate 5 Star");
    EXPECT_TRUE(sessionState().blockInterstitialAds);
    EXPECT_EQ(sceneName(), levelScene) << "the level waits for the player's answer";
    // Only the triple mode shows its last screen inside the level scene; the pair mode leaves for
    // Main, so there the scene name above is the evidence.
    if (triple) {
        EXPECT_FALSE(clock->nextLevelScreen->activeSelf());
    }

    // Closing with back must still lift the hold on interstitials and count the offer as shown
    // once, while the review flag stays 0.
    popUp->OnBtnBack();
    h->advance(0.5);
    EXPECT_FALSE(sessionState().blockInterstitialAds);
    EXPECT_EQ(prefs().getString(PrefKeys::lastPopUpType), PopUpTypes::APP_REVIEW);
    EXPECT_EQ(prefs().getInt(PopUpTypes::APP_REVIEW), 1);
    EXPECT_EQ(prefs().getInt(PrefKeys::isReview), 0) << "back is no rating";
    if (triple) {
        EXPECT_EQ(popUpOnTop(), nullptr);
        EXPECT_TRUE(clock->nextLevelScreen->activeSelf());
    } else {
        EXPECT_EQ(sceneName(), "Main") << "the pair mode goes home after the pop-up";
    }
}

// The same offer is in the database here, so only the level number keeps it away.
TEST_P(PostWinModeTest, OtherLevelsGoStraightToTheLastScreen) {
    GameTimeManager* clock = playLevel(GetParam(), 25);
    ASSERT_NE(clock, nullptr);
    clock->showNextScreen();
    h->advance(0.5);
    EXPECT_EQ(popUpOnTop(), nullptr);
    EXPECT_FALSE(sessionState().blockInterstitialAds);
    if (GetParam() == GamePlayMode::MATCH_3X) {
        EXPECT_TRUE(clock->nextLevelScreen->activeSelf());
    } else {
        EXPECT_EQ(sceneName(), "Main");
    }
}

// A notification tapped while a level runs never leaves it; its page opens when the level ends.
TEST_P(PostWinModeTest, ANotificationDuringALevelOpensItsPageWhenTheLevelEnds) {
    GameTimeManager* clock = playLevel(GetParam(), 25);
    ASSERT_NE(clock, nullptr);
    const std::string levelScene = sceneName();
    AppManager::instance().NotificationReceived(7, "Sale", "Half price", pushUserData{"Main", "shop"});
    // Two seconds are ample time for a wrong scene change to happen; the target panel must merely
    // be remembered meanwhile.
    h->advance(2.0);
    EXPECT_EQ(sceneName(), levelScene);
    EXPECT_FALSE(clock->stopMainTimer) << "the level goes on";
    EXPECT_EQ(sessionState().targetPanel, "shop");

    // The two modes reach home differently: showNextScreen takes the pair mode to Main, but leaves
    // the triple mode on its last screen, so that one goes home by its button.
    if (GetParam() == GamePlayMode::MATCH_3X) {
        clock->onBtnHomeClick();
    } else {
        clock->showNextScreen();
    }
    h->advance(1.0);
    ASSERT_EQ(sceneName(), "Main");
    // Both handles are asserted before use, since the home page's manager exists only if the scene
    // really changed.
    ASSERT_TRUE(SwipeManager::instance);
    ASSERT_TRUE(SwipeManager::instance->lastScreen);
    EXPECT_EQ(SwipeManager::instance->lastScreen->name(), "ShopPage");
    EXPECT_TRUE(sessionState().targetPanel.empty()) << "used once";
}

INSTANTIATE_TEST_SUITE_P(Modes, PostWinModeTest,
                         ::testing::Values(GamePlayMode::MATCH_3X, GamePlayMode::MATCH_2X),
                         [](const auto& testCase) {
                             // The suffix replaces the default index, so a failing case reads as
                             // Triple or Pair in the test's name.
                             return testCase.param == GamePlayMode::MATCH_3X ? "Triple" : "Pair";
                         });

TEST_F(PostWinTest, TheBotClosesThePopUpWithBackAfterASecond) {
    GameTimeManager* clock = playLevel(GamePlayMode::MATCH_3X, 30);
    ASSERT_NE(clock, nullptr);
    BotOptions o;
    o.levels = 2;
    // The bot must not end the program when it is done, and its output is swallowed by the empty
    // emit below.
    o.quitWhenDone = false;
    o.emit = [](const std::string&) {};
    startAutoplay(o);
    clock->showNextScreen();
    // The two waits bracket the bot's one-second delay: at 0.8 s the pop-up is still open, at 1.3
    // s it is gone.
    h->advance(0.8);
    ASSERT_NE(popUpOnTop(), nullptr) << "read for a second first";
    h->advance(0.5);
    EXPECT_EQ(popUpOnTop(), nullptr);
    EXPECT_TRUE(logged("Autoplay: the pop-up POPUP_APP_REVIEW is closed with back"));
    EXPECT_EQ(prefs().getInt(PrefKeys::isReview), 0) << "never a rating, never a link";
}

}  // namespace
}  // namespace q3d::test
