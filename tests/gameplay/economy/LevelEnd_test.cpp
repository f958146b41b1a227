// How a level ends on screen: the claim's number rolls up to the stars won, the after-win
// screen shows what was banked and fills the player's total with flying stars, the fail
// panel tells the lives left, and the freeze frames the screen and coats the clock only
// while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "gameplay/CountUpText.h"
#include "gameplay/FreezePower.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LivesCounter.h"
#include "gameplay/StarManager.h"
#include "gameplay/WinStarsFlight.h"
#include "platform/engine/Engine.h"
#include "storage/PlayerStateWrite.h"

namespace q3d::test {
namespace {

// Puts each test in a running level with no video on offer. The clock and stars pointers belong to
// the scene loaded here, so a test that loads again must fetch them again.
class LevelEndTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        videos.setAvailable(false);
        loadLevel(GameLevel{4, 120, 3, "1,2,3", 0, 0, 0});
        clock = GameTimeManager::instance.get();
        stars = StarManager::instance.get();
    }
    template <class T>
    T* find() {
        return engine().activeScene()->findObjectOfType<T>(true);
    }
    // std::stoi accepts a leading plus, so "+7" reads as 7, but it throws on a text that does not
    // start with a number.
    static int number(const Handle<Text>& t) { return std::stoi(t->text); }

    GameTimeManager* clock = nullptr;
    StarManager* stars = nullptr;
};

TEST(CountUp, ShowsTheShareOfTheWayRoundedAndNeverOvershoots) {
    struct Case {
        int from, to;
        float progress;
        int shown;
    };
    for (const Case c :
         {Case{0, 12, 0.0f, 0}, Case{0, 12, 0.5f, 6}, Case{0, 12, 1.0f, 12}, Case{0, 12, 1.7f, 12},
          Case{0, 3, 0.49f, 1}, Case{10, 10, 0.3f, 10}, Case{5, 0, 0.5f, 3}}) {
        EXPECT_EQ(CountUpText::shownAt(c.from, c.to, c.progress), c.shown)
            << c.from << "→" << c.to << " at " << c.progress;
    }
}

TEST_F(LevelEndTest, TheClaimRollsUpToTheStarsWonAndHidingItMidRollShowsTheTotal) {
    stars->starGot = 12;
    clock->Win();
    h->advance(1.6);  // the claim opens 1.5 s after the win
    ASSERT_TRUE(stars->claimStarsPanel->activeSelf());
    const int early = number(stars->starClaimText);
    // At 1.6 s the claim has been open for about 0.1 s, so the number must lie strictly between
    // its two ends.
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 12);
    h->advance(1.0);
    EXPECT_EQ(stars->starClaimText->text, "12");

    // Reopening the panel begins another roll. Hiding it 0.1 s later must leave the full 12 in the
    // text, not the number the roll had reached.
    stars->claimStarsPanel->setActive(false);
    stars->claimStarsPanel->setActive(true);
    h->advance(0.1);
    stars->claimStarsPanel->setActive(false);
    EXPECT_EQ(stars->starClaimText->text, "12");
}

TEST_F(LevelEndTest, TheNextScreenShowsTheBankedStarsAndFillsTheTotalAsTheyLand) {
    writePlayerState().userProfile.stars = 40;
    for (int i = 0; i < 7; ++i) stars->updateStarText();  // seven stars arrived in the level
    clock->Win();
    h->advance(3.0);
    stars->SaveStars();
    ASSERT_TRUE(clock->nextLevelScreen->activeSelf());
    WinStarsFlight& flight = *find<WinStarsFlight>();
    EXPECT_EQ(flight.wonText->text, "+7");
    // The total starts from the 7 the level's counter showed, not from the 40 banked earlier, and
    // ends at 40 + 7 = 47.
    EXPECT_EQ(flight.totalText->text, "7") << "what the counter showed before the stars land";
    h->advance(0.7);
    const int midway = number(flight.totalText);
    // The lower bound includes 7 because the first star may still be in flight; the upper one
    // excludes 47 because the last must not have landed.
    EXPECT_GE(midway, 7);
    EXPECT_LT(midway, 47);
    h->advance(1.5);
    EXPECT_EQ(flight.totalText->text, "47");
    // One star flies for each star won, up to maxFlyingStars, and none for zero.
    EXPECT_EQ(WinStarsFlight::flyingStarsFor(7), 7);
    EXPECT_EQ(WinStarsFlight::flyingStarsFor(60), WinStarsFlight::maxFlyingStars);
    EXPECT_EQ(WinStarsFlight::flyingStarsFor(0), 0);
}

// The star counter and the next screen's total sit in one place: from the level's last star
// to the end of the flight the number there never goes down.
TEST_F(LevelEndTest, TheStarCounterNeverDropsFromTheLevelsStarsToTheNewTotal) {
    // totalAfter is totalBefore plus the counted stars, which a video multiplies by five: 40 + 7 =
    // 47, and 0 + 4 * 5 = 20.
    struct Case {
        int totalBefore, counted;
        bool video;
        int totalAfter;
    };
    for (const Case c : {Case{0, 6, false, 6}, Case{40, 7, false, 47}, Case{0, 4, true, 20}}) {
        SCOPED_TRACE(testing::Message() << c.totalBefore << " + " << c.counted << (c.video ? " x5" : ""));
        videos.setAvailable(c.video);
        // Each case needs a fresh level, since the one before ended in a win; clock and stars are
        // then taken from the new scene.
        loadLevel(GameLevel{4, 120, 3, "1,2,3", 0, 0, 0});
        clock = GameTimeManager::instance.get();
        stars = StarManager::instance.get();
        writePlayerState().userProfile.stars = c.totalBefore;
        for (int i = 0; i < c.counted; ++i) stars->updateStarText();
        clock->Win();
        h->advance(3.0);
        if (c.video) {
            stars->WatchAdForExtraStars();
        } else {
            stars->SaveStars();
        }
        // The list opens with the level's own count, so a drop on the very first frame is caught
        // too.
        std::vector<int> seen{c.counted};
        for (int frame = 0; frame < 200; ++frame) {
            // Looked up again each frame, and allowed to be null, because the reading switches
            // from the level's counter to the flight's total only once the next screen is up.
            const WinStarsFlight* flight = find<WinStarsFlight>();
            const bool next = clock->nextLevelScreen->activeSelf() && flight;
            seen.push_back(number(next ? flight->totalText : stars->starText));
            h->frames(1);
        }
        ASSERT_TRUE(clock->nextLevelScreen->activeSelf());
        std::string shown;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Only changes of the number go into the failure message, not all 200 frames.
            if (i == 0 || seen[i] != seen[i - 1]) shown.append(" ").append(std::to_string(seen[i]));
        }
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the counter showed" << shown;
        EXPECT_EQ(seen.back(), c.totalAfter);
    }
}

TEST_F(LevelEndTest, AVideoClaimShowsTheFivefoldAmountOnTheNextScreen) {
    videos.setAvailable(true);
    stars->starGot = 4;
    clock->Win();
    h->advance(3.0);
    stars->WatchAdForExtraStars();
    // The claim pays out after the video, so the next screen is checked only once it has played; 4
    // stars then show as 4 * 5 = 20.
    watch();
    ASSERT_TRUE(clock->nextLevelScreen->activeSelf());
    EXPECT_EQ(find<WinStarsFlight>()->wonText->text, "+20");
}

// The panel opens within Lose(), so no frames are run. It shows the same 3 lives that were set
// before the loss.
TEST_F(LevelEndTest, TheFailPanelShowsTheLivesLeft) {
    writePlayerState().userProfile.lives = 3;
    clock->Lose();
    ASSERT_TRUE(clock->losePanel->activeSelf());
    EXPECT_EQ(find<LivesCounter>()->text->text, "3");
}

TEST_F(LevelEndTest, TheFreezeFramesTheScreenAndCoatsTheClockOnlyWhileItRuns) {
    writePlayerState().userProfile.timeFreeze = 1;
    FreezePower& freeze = *find<FreezePower>();
    ASSERT_TRUE(freeze.icyClock);
    EXPECT_FALSE(freeze.freezeImage->activeSelf());
    EXPECT_FALSE(freeze.icyClock->activeSelf());
    freeze.ClickfreezeButton();
    EXPECT_TRUE(freeze.freezeImage->activeSelf());
    EXPECT_TRUE(freeze.icyClock->activeSelf());
    EXPECT_TRUE(freeze.icyClock->parent() == clock->timerText->gameObject().parent()) << "over the clock";
    // 31 s is past the end of the freeze, so both the frost and the ice on the clock must be
    // hidden again.
    h->advance(31.0);
    EXPECT_FALSE(freeze.freezeImage->activeSelf());
    EXPECT_FALSE(freeze.icyClock->activeSelf());
}

}  // namespace
}  // namespace q3d::test
