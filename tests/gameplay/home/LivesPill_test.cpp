// The home's lives counter: the count and the time to the next life, and the lives dialog it
// opens, on the real home scene.
#include <gtest/gtest.h>

#include "gameplay/LifeHelper.h"
#include "gameplay/home/LivesPill.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/datetime.h"
#include "storage/PlayerStateWrite.h"
#include "support/HomeScene.h"

namespace q3d {
namespace {

// Minutes are printed without padding and seconds with two digits, so 0 and 1 become 0:01. Five
// lives read FULL, and a negative minute count drops the time and leaves the count alone.
TEST(LivesPillTextTest, ShowsTheCountAndTheNextLifesTimeOrFull) {
    const struct Case {
        int lives, minutes, seconds;
        const char* text;
    } cases[] = {
        {4, 29, 12, "4 \u00B7 29:12"},
        {0, 0, 1, "0 \u00B7 0:01"},
        {3, 25, 0, "3 \u00B7 25:00"},
        {5, 0, 0, "FULL"},
        {4, -1, 0, "4"},  // no countdown this frame
    };
    for (const Case& c : cases) EXPECT_EQ(LivesPill::pillText(c.lives, c.minutes, c.seconds), c.text);
}

class LivesCounterTest : public test::HomeSceneTest {
  protected:
    // Both values must be in place before the scene loads. The clock is set into the past: 48
    // seconds plus the half second of loading leave 1751.5 of a 30 minute wait, shown rounded up
    // as 29:12.
    void loadWithLives(int lives, double secondsSinceLifeClock) {
        writePlayerState().userProfile.lives = lives;
        writePlayerState().lifeUnlockTime = DateTime::now().addSeconds(-secondsSinceLifeClock);
        loadHome();
    }
    std::string counter() { return find("LivesCounter")->getComponentInChildren<Text>()->text; }
    bool dialogShown() { return find("LifePanel")->activeInHierarchy(); }
    void closeDialog() {
        find("LifePanel")->setActive(false);
        advance(0.1);
    }
};

TEST_F(LivesCounterTest, TheCounterShowsTheNextLifesTimeAndCountsDown) {
    loadWithLives(4, 48.0);  // and the half second the home takes to load
    EXPECT_EQ(counter(), "4 \u00B7 29:12");
    advance(2.0);
    EXPECT_EQ(counter(), "4 \u00B7 29:10");
}

TEST_F(LivesCounterTest, TappingTheCounterOpensTheLivesDialogOnTheHomePage) {
    for (int lives : {4, 5}) {
        loadWithLives(lives, 60.0);
        // The dialog may already be up after the load; closing it first proves that the tap is
        // what opens it, with lives missing as well as full.
        if (dialogShown()) closeDialog();
        tap("LivesCounter");
        EXPECT_TRUE(dialogShown()) << lives << " lives";
        const LifeHelper& helper = *find("HomeBoosterManagers")->getComponent<LifeHelper>();
        EXPECT_EQ(helper.counterText->text, lives == 5 ? "FULL" : "4");
        EXPECT_EQ(SwipeManager::instance->lastScreen->name(), "HomePage");
    }
}

TEST_F(LivesCounterTest, ARefillThePlayerCannotPayTurnsToTheShopPage) {
    writePlayerState().userProfile.currency = 0;
    loadWithLives(3, 60.0);
    // Here only an open dialog matters, not how it opened, so the counter is tapped just when the
    // load has not already brought it up.
    if (!dialogShown()) tap("LivesCounter");
    tap("LifeBuyButton");
    advance(0.4);
    EXPECT_FALSE(dialogShown()) << "the dialog makes way for the shop";
    EXPECT_EQ(SwipeManager::instance->lastScreen->name(), "ShopPage");
}

}  // namespace
}  // namespace q3d
