// The level clock: its display, the tick sound, continues, the life costs of leaving and
// retrying, and the time's-up report.
#include <functional>
#include <memory>

#include "TripleFixture.h"

#include "ads/MediationManager.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "storage/PlayerStateWrite.h"
#include "support/ScriptedAdSdk.h"

namespace q3d::test {
namespace {

class LevelClock : public TripleFixture {
  protected:
    // Loads level 1 with its own time limit. The first 2 s after loading do not count against it,
    // which is why the tests advance by 2.0 plus the time they want to use up.
    void start(int seconds) {
        loadLevel({.levelNo = 1, .time = seconds, .objCount = 2, .objList = "10,11,12,13"});
    }
};

TEST_F(LevelClock, NinetySecondsShowOneThirtyThenTwoDigitMinutes) {
    start(90);
    EXPECT_EQ(clock->timerText->text, "1:30");
    // 2.3 s less the 2 s lead leaves 89.7 s, shown rounded down as 1 minute 29.
    h->advance(2.3);
    EXPECT_EQ(clock->timerText->text, "01:29");
    // A time just below zero shows as zero and not with a minus sign.
    EXPECT_EQ(GameTimeManager::clockText(-0.1f), "00:00");
    // Minutes run on past the hour: 62 * 60 + 5 = 3725.
    EXPECT_EQ(GameTimeManager::clockText(3725.0f), "62:05");
}

TEST_F(LevelClock, TickSoundsAtMostOncePerSecondFromTenSecondsAndNotWhileStopped) {
    std::vector<double> ticks;
    const int sub = audio().played.subscribe([&](const PlayRecord& r) {
        if (r.name == "Tick") ticks.push_back(r.at);
    });
    start(14);
    h->advance(2.0 + 3.5);  // 10.5 s left
    EXPECT_TRUE(ticks.empty());
    clock->stopClock = true;
    h->advance(3.0);
    EXPECT_TRUE(ticks.empty());
    clock->stopClock = false;
    // Longer than the 10.5 s left, so the clock runs down to zero.
    h->advance(11.0);
    // The callback writes to the local ticks, and a failed ASSERT leaves the test at once, so the
    // subscription has to end before the first one.
    audio().played.unsubscribe(sub);
    ASSERT_GE(ticks.size(), 9u);
    EXPECT_LE(ticks.size(), 11u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], 0.99) << i;
}

TEST_F(LevelClock, ContinueAfterTimeUpGivesSixtySecondsAndTimesUpIsReportedOnce) {
    start(3);
    // 3 s of play and 0.4 s more for the panel to open.
    h->advance(2.0 + 3.4);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    EXPECT_EQ(clock->continueHeaderText->text, "Time's Up!");
    clock->Continue();
    EXPECT_EQ(clock->timer, 60.0f);
    EXPECT_FALSE(clock->continuePanel->activeSelf());
    // Shortens the second run, so that time runs out again within the next second.
    clock->timer = 0.5f;
    h->advance(1.0);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    // Time ran out twice, but the event is logged for the first time only.
    EXPECT_EQ(countLogged("Event onTimesUp"), 1);
}

TEST_F(LevelClock, TheContinueCountdownRunsOutIntoTheLosePanel) {
    start(3);
    // The last 10.5 s outlast the countdown on the continue panel with no button pressed.
    h->advance(2.0 + 3.4 + 10.5);
    EXPECT_TRUE(clock->losePanel->activeSelf());
    EXPECT_FALSE(clock->continuePanel->activeSelf());
    EXPECT_TRUE(core->isTouchDisable);
    EXPECT_EQ(clock->timer, 0.0f);
}

TEST_F(LevelClock, QuittingAndTryingAgainCostALifeRestartingFromTheFailPanelDoesNot) {
    struct Case {
        const char* name;
        std::function<void(GameTimeManager&)> press;
        int livesLost;
    };
    const Case cases[] = {
        {"quit to the menu", [](GameTimeManager& g) { g.LoadMainMenu(); }, 1},
        {"try again", [](GameTimeManager& g) { g.ReloadScene(); }, 1},
        {"restart from the fail panel", [](GameTimeManager& g) { g.restartFromLevelFail(); }, 0}};
    for (const Case& c : cases) {
        // Set again for each case, as the one before may have taken a life.
        writePlayerState().userProfile.lives = 5;
        start(60);
        // Buttons run inside a frame, where a scene load waits for the frame's end.
        Handle<GameTimeManager> target(clock);
        auto press = c.press;
        const int hook = engine().frameStart.subscribe([target, press]() mutable {
            // The handle is emptied before the press, so the button is pressed once even if
            // frameStart fires again, and not at all if the clock is gone.
            if (GameTimeManager* g = target.get()) {
                target.reset();
                press(*g);
            }
        });
        h->frames(1);
        engine().frameStart.unsubscribe(hook);
        EXPECT_EQ(playerState().userProfile.lives, 5 - c.livesLost) << c.name;
    }
}

TEST_F(LevelClock, TryAgainWithoutLivesShowsTheLivesPopupInstead) {
    start(60);
    writePlayerState().userProfile.lives = 0;
    // Called outside a frame, unlike the buttons above: without lives the popup opens in place of
    // a scene load.
    clock->ReloadScene();
    EXPECT_TRUE(clock->lifePopup->activeSelf());
    EXPECT_EQ(playerState().userProfile.lives, 0);
}

TEST_F(LevelClock, AWinWhileTheContinuePanelIsOpenIsIgnored) {
    start(3);
    h->advance(2.0 + 3.4);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    clock->Win();
    // A win that was accepted would have stopped the clock.
    EXPECT_FALSE(clock->stopClock);
}

TEST_F(LevelClock, TimeUnderAFullScreenAdIsNotCounted) {
    auto owned = std::make_unique<ScriptedAdSdk>();
    // Taken before the move, because the test still steers the SDK after setAdSdk() has taken
    // ownership of it.
    ScriptedAdSdk& sdk = *owned;
    setAdSdk(std::move(owned));
    // A fresh manager starts on the scripted SDK and keeps no state from earlier tests.
    MediationManager::resetInstance();
    MediationManager::instance().initMediation();
    sdk.completeInit();
    sdk.interstitialReady = true;
    // Keeps the ad open until the test itself reports it hidden.
    sdk.autoFinish = false;
    start(60);
    h->advance(2.5);
    MediationManager::instance().showInterstitial("AdBreak");
    const float before = clock->timer;
    h->advance(5.0);
    EXPECT_NEAR(clock->timer, before, 0.21f);
    sdk.listener().onInterstitialHidden("i");
    h->advance(2.0);
    // Only the 2 s after the ad count; the 5 s under it do not.
    EXPECT_NEAR(clock->timer, before - 2.0f, 0.41f);
    // Takes the scripted SDK out again for later tests. The checks above are not fatal, so this
    // line is reached even when one of them fails.
    setAdSdk(nullptr);
    MediationManager::resetInstance();
}

}  // namespace
}  // namespace q3d::test
