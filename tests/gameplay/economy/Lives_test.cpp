// The lives clock and dialog, and the continue offer's video button.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "EconomyFixture.h"
#include "ads/AdsManager.h"
#include "gameplay/ContinueManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LifeHelper.h"
#include "platform/datetime.h"
#include "platform/engine/Engine.h"
#include "progression/ShopManager.h"
#include "scenes/LevelHud.h"
#include "scenes/TripleModeUi.h"
#include "storage/PlayerState.h"
#include "storage/PlayerStateWrite.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

// Runs the lives dialog on a bare scene. The shop's showPage is replaced by a counter, so a test
// can tell that the player was sent there without opening a page.
class LivesTest : public EconomyFixture {
  protected:
    // The dialog's first update sees exactly this much time on the life clock.
    void boot(int lives, double secondsSinceLifeClock) {
        writePlayerState().userProfile.lives = lives;
        // loadBare runs a frame of its own. With the life clock at now, that frame has no elapsed
        // time to turn into lives, whatever the previous value was.
        writePlayerState().lifeUnlockTime = DateTime::now();
        loadBare([this](GameObject& canvas) {
            ui = buildHomeBoosterUi(canvas);
            canvas.addComponent<ShopManager>().showPage = [this] { ++shopShown; };
        });
        // Only now is the clock moved back, so the single frame that follows is the one that
        // handles the elapsed time.
        writePlayerState().lifeUnlockTime = DateTime::now().addSeconds(-secondsSinceLifeClock);
        h->frames(1);
    }
    // Valid only after boot(), which fills ui while the scene is being built.
    LifeHelper& lives() { return *ui.lifeHelper; }
    HomeBoosterUi ui;
    int shopShown = 0;
};

TEST_F(LivesTest, CountdownReadsOneSecondAt29m59sAndALifeArrivesAt30m) {
    // 29 * 60 + 59 is 1799 s, one second short of the 1800 s a life takes.
    boot(3, 29 * 60 + 59);
    EXPECT_EQ(lives().timeCounterText->text, "Next life in : 0:01 mins");
    h->advance(1.1);
    EXPECT_EQ(playerState().userProfile.lives, 4);
    EXPECT_TRUE(logged("lives added 1"));
    // The countdown starts over when the life arrives, and the frames left in the 1.1 s may
    // already have taken it from 30:00 to 29:59.
    const std::string& t = lives().timeCounterText->text;
    EXPECT_TRUE(t == "Next life in : 30:00 mins" || t == "Next life in : 29:59 mins") << t;
}

// 30 minutes less 5 leaves exactly 25:00; the text must not read 24:60.
TEST_F(LivesTest, WholeMinutesShowAsTheNextMinuteWithZeroSeconds) {
    boot(2, 5 * 60);
    EXPECT_EQ(lives().timeCounterText->text, "Next life in : 25:00 mins");
}

// Two lives arrive although 59 minutes is one short of two full waits; dividing 59 by 30 and
// dropping the rest would give only one. The clock then restarts at now, so no leftover minutes
// count towards the next life.
TEST_F(LivesTest, FiftyNineMinutesAwayAddTwoLivesInOneVisit) {
    boot(2, 59 * 60);
    EXPECT_EQ(playerState().userProfile.lives, 4);
    EXPECT_TRUE(logged("minutes -30"));
    EXPECT_TRUE(logged("lives added 2"));
    EXPECT_LT((DateTime::now() - playerState().lifeUnlockTime).totalSeconds(), 1.0)
        << "the clock restarts at now";
}

TEST_F(LivesTest, ThreeLivesOfferPlusTwoForFortyAndBuyingFillsUp) {
    // One below the price of 40, so the first click has to fail by the smallest margin.
    writePlayerState().userProfile.currency = 39;
    boot(3, 10);
    lives().RefreshUI();
    // The offer fills up to five lives, so with 3 lives it reads +2.
    EXPECT_EQ(lives().lifeBuyQtyText->text, "+2");
    EXPECT_EQ(lives().lifeBuyCostText->text, "40");
    EXPECT_EQ(lives().counterText->text, "3");
    EXPECT_TRUE(lives().livesBuySection->activeSelf());

    lives().onBtnLifeBuyClick();
    EXPECT_EQ(playerState().userProfile.lives, 3) << "not enough currency";
    EXPECT_EQ(shopShown, 1) << "the home turns to its shop";

    // 100 - 40 leaves 60. At five lives the dialog reads FULL, hides the purchase and clears the
    // countdown, since there is nothing left to wait for.
    writePlayerState().userProfile.currency = 100;
    lives().onBtnLifeBuyClick();
    EXPECT_EQ(playerState().userProfile.lives, 5);
    EXPECT_EQ(playerState().userProfile.currency, 60);
    EXPECT_EQ(lives().counterText->text, "FULL");
    EXPECT_FALSE(lives().livesBuySection->activeSelf());
    EXPECT_EQ(lives().timeCounterText->text, "");
}

TEST_F(LivesTest, VideoOfferShowsOnlyWithAVideoAndGivesOneLife) {
    videos.setAvailable(false);
    boot(1, 10);
    lives().RefreshUI();
    EXPECT_FALSE(lives().videoAdSection->activeSelf());
    videos.setAvailable(true);
    // The section follows the video's availability when the dialog is refreshed, so each change of
    // availability is followed by RefreshUI().
    lives().RefreshUI();
    EXPECT_TRUE(lives().videoAdSection->activeSelf());
    lives().onBtnVideoWatchClick();
    watch();
    EXPECT_EQ(playerState().userProfile.lives, 2);
    // A video that plays without earning must leave the count at the 2 reached by the paid one.
    videos.setEarns(false);
    lives().onBtnVideoWatchClick();
    watch();
    EXPECT_EQ(playerState().userProfile.lives, 2);
}

// Puts each test in a running level with the continue offer at hand. Tests either set the clock's
// fields and call the offer directly, or let the time run out so that the panel opens by itself.
class ContinueTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        loadLevel(GameLevel{4, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
        clock = GameTimeManager::instance.get();
        offer = engine().activeScene()->findObjectOfType<ContinueManager>(true);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use offer without a check of their own.
        ASSERT_NE(offer, nullptr);
    }
    bool videoShown() {
        // The button's state is refreshed first, so the answer reflects flags and availability
        // changed just before the call.
        offer->updateUI();
        return offer->videoBtn->activeSelf();
    }
    GameTimeManager* clock = nullptr;
    ContinueManager* offer = nullptr;
};

TEST_F(ContinueTest, FullBarVideoIsUsedOnceButATimeUpLaterStillOffersItsOwn) {
    // isOutOfBox_3x selects which offer is made: true for a full bar, false for time up. Each has
    // its own video flag, outOfBoxRv and timesUpRv, and using one up leaves the other in place.
    clock->isOutOfBox_3x = true;
    EXPECT_TRUE(videoShown());
    offer->onBtnWatchVideoClick();
    watch();
    EXPECT_FALSE(clock->outOfBoxRv);
    EXPECT_FALSE(clock->isOutOfBox_3x) << "the continue emptied the bar";

    clock->isOutOfBox_3x = true;
    EXPECT_FALSE(videoShown()) << "second full bar in the same level";
    clock->isOutOfBox_3x = false;
    EXPECT_TRUE(videoShown()) << "time up has its own video continue";

    // The time-up video is still unused here, so only the lack of an available video can hide the
    // button.
    videos.setAvailable(false);
    EXPECT_FALSE(videoShown());
}

TEST_F(ContinueTest, TimeUpVideoGivesSixtySeconds) {
    clock->timer = 0.0f;
    offer->onBtnWatchVideoClick();
    watch();
    EXPECT_FALSE(clock->timesUpRv);
    // 60 s from the continue; the clock has run on for the frames since the video ended.
    EXPECT_NEAR(clock->timer, 60.0f, 1.0f);
}

TEST_F(ContinueTest, BuyingAContinueNeedsTheCurrencyAndPausesTheCountdownMeanwhile) {
    // One short of the price of 50: the click must open the shop, hold the countdown and leave the
    // timer at 0.
    writePlayerState().userProfile.currency = 49;
    clock->timer = 0.0f;
    offer->onBtnBuyTimeExtClick();
    EXPECT_TRUE(clock->pauseContinueTime);
    EXPECT_FLOAT_EQ(clock->timer, 0.0f);
    EXPECT_TRUE(ScreensManager::instance()->isOnStack(ScreenType::ShopManager))
        << "the shop opens over the level";
    // The shop is closed before the second try, so that the purchase is made from the offer and
    // not with the shop still on top.
    ScreensManager::instance()->popScreen(ScreenType::ShopManager);

    // Exactly the price is enough: 50 - 50 leaves 0, and the time is given without a trip to the
    // shop.
    writePlayerState().userProfile.currency = 50;
    offer->onBtnBuyTimeExtClick();
    EXPECT_EQ(playerState().userProfile.currency, 0);
    // 60 s from the continue; the clock has run on for the frames since the video ended.
    EXPECT_NEAR(clock->timer, 60.0f, 1.0f);
    EXPECT_EQ(offer->userDiaText->text, "0");
    EXPECT_EQ(offer->contiCost->text, "50");
}

TEST_F(ContinueTest, TheCountdownWaitsForTheShopSaysSoAndGoesOnWhenThePlayerIsBack) {
    writePlayerState().userProfile.currency = 0;
    // Leaves a tenth of a second, so the level runs out of time in the next half second and opens
    // the panel through the normal path.
    clock->timer = 0.1f;
    h->advance(0.5);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    offer->onBtnBuyTimeExtClick();
    ASSERT_TRUE(ScreensManager::instance()->isOnStack(ScreenType::ShopManager));
    EXPECT_TRUE(offer->noteText->gameObject().activeSelf());
    EXPECT_EQ(offer->noteText->text, ContinueManager::shopPauseText);
    EXPECT_FALSE(offer->shortText->gameObject().activeSelf()) << "one note at a time";
    // Read after the shop has opened, so any change in the next 2 s would mean the countdown ran
    // behind it.
    const float waiting = clock->continueTimer;
    h->advance(2.0);
    EXPECT_FLOAT_EQ(clock->continueTimer, waiting);

    ScreensManager::instance()->popScreen(ScreenType::ShopManager);
    h->advance(1.0);
    EXPECT_FALSE(clock->pauseContinueTime);
    // A full second has passed, but only half is required, which leaves room for the frames it
    // takes to notice that the shop has closed.
    EXPECT_LT(clock->continueTimer, waiting - 0.5f) << "back from the shop it counts down again";
    EXPECT_FALSE(offer->noteText->gameObject().activeSelf());
    EXPECT_TRUE(offer->shortText->gameObject().activeSelf()) << "still short of diamonds";
}

// A video that pays nothing sends the player back to a running countdown; only one that was
// on screen and closed early is told to be watched to the end.
TEST_F(ContinueTest, AVideoWithoutItsRewardResumesTheCountdownAndSaysWhyWhenItWasClosedEarly) {
    // In the first case a video plays but earns nothing; in the second there is none to show, so
    // no note may blame the player for closing it early.
    const struct Case {
        bool available;
        const char* note;  // null: none
    } cases[] = {{true, ContinueManager::videoShortText}, {false, nullptr}};
    for (const Case& c : cases) {
        // The level is loaded anew for each case, so both begin with an unused time-up video and a
        // closed panel; clock and offer are taken from the new scene.
        loadLevel(GameLevel{4, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
        clock = GameTimeManager::instance.get();
        offer = engine().activeScene()->findObjectOfType<ContinueManager>(true);
        videos.setEarns(false);
        videos.setAvailable(c.available);
        clock->timer = 0.1f;
        h->advance(0.5);
        ASSERT_TRUE(clock->continuePanel->activeSelf());
        offer->onBtnWatchVideoClick();
        // Both cases show the pause note straight after the click, even when no video is
        // available.
        EXPECT_EQ(offer->noteText->text, ContinueManager::videoPauseText);
        const float waiting = clock->continueTimer;
        // The countdown may stay paused for as long as a late reward could arrive, so the checks
        // wait one second beyond that.
        h->advance(AdsManager::LateRewardSeconds + 1.0);  // a reward may still follow the close
        EXPECT_FALSE(clock->pauseContinueTime) << c.available;
        // timesUpRv still true means the player can try the video again.
        EXPECT_TRUE(clock->timesUpRv) << "nothing was used up";
        EXPECT_EQ(offer->noteText->gameObject().activeSelf(), c.note != nullptr) << c.available;
        if (c.note) {
            EXPECT_EQ(offer->noteText->text, c.note);
        }
        h->advance(1.0);
        EXPECT_LT(clock->continueTimer, waiting - 0.5f) << c.available;
    }
}

// The full-bar flag decides the promise and the currency decides the colour and the shortfall
// text, independently of each other. With a price of 50, a player with 50 can pay and one with 49
// cannot.
TEST_F(ContinueTest, TheOfferSaysWhatAContinueGivesAndShowsWhenThePlayerCannotPay) {
    struct Case {
        bool fullBar;
        int currency;
        const char* gives;
        bool affordable;
    };
    for (const Case c : {Case{false, 50, "+60 s", true}, Case{true, 120, "Clear the bar", true},
                         Case{false, 49, "+60 s", false}, Case{true, 0, "Clear the bar", false}}) {
        // The flag and the currency are set directly and updateUI() reads them, so the panel need
        // not be open and no frames are run.
        clock->isOutOfBox_3x = c.fullBar;
        writePlayerState().userProfile.currency = c.currency;
        offer->updateUI();
        EXPECT_EQ(offer->offerText->text, c.gives) << c.currency;
        EXPECT_EQ(offer->shortText->gameObject().activeSelf(), !c.affordable) << c.currency;
        EXPECT_EQ(offer->buyImage->color,
                  c.affordable ? ContinueManager::payColor : ContinueManager::shortColor)
            << c.currency;
    }
}

// An axis-aligned box in screen coordinates. Overlap is strict, so boxes that only share an edge
// are apart: x from 0 to 10 and from 10 to 20 do not overlap. Containment allows shared edges.
struct OfferBox {
    glm::vec2 lo, hi;
    bool overlaps(const OfferBox& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    bool inside(const OfferBox& o) const {
        return o.lo.x <= lo.x && o.lo.y <= lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y;
    }
};

OfferBox offerBoxOf(GameObject& o) {
    // Corners 0 and 2 are diagonal opposites, so their minimum and maximum span the whole
    // rectangle.
    const std::array<glm::vec2, 4> c = rectTransformOf(o).screenCorners();
    return {glm::min(c[0], c[2]), glm::max(c[0], c[2])};
}

// A time-up the player cannot pay for, with a video on offer: every piece of the offer is shown
// at once, and none covers another or leaves the card.
TEST_F(ContinueTest, EveryPieceOfAnUnaffordableOfferWithAVideoStandsApartOnTheCard) {
    // No currency brings up the shortfall text, and the unused time-up video brings up its button,
    // so the offer is at its most crowded.
    writePlayerState().userProfile.currency = 0;
    clock->timer = 0.1f;
    h->advance(0.5);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    offer->updateUI();
    ASSERT_TRUE(offer->videoBtn->activeSelf());
    ASSERT_TRUE(offer->shortText->gameObject().activeSelf());
    GameObject* noThanks = engine().activeScene()->find(tripleUiNames::continueNoThanks);
    ASSERT_NE(noThanks, nullptr);
    const std::vector<std::pair<const char*, GameObject*>> pieces{
        {"gives", &offer->offerText->gameObject()},
        {"price", &offer->buyImage->gameObject()},
        {"shortfall", &offer->shortText->gameObject()},
        {"video", offer->videoBtn.get()},
        {"no thanks", noThanks}};
    GameObject& panel = *clock->continuePanel;
    // The card is taken to be the panel's last child. A child added after it would be measured in
    // its place.
    const OfferBox card = offerBoxOf(*panel.child(panel.childCount() - 1));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const OfferBox a = offerBoxOf(*pieces[i].second);
        EXPECT_TRUE(a.inside(card)) << pieces[i].first;
        // Starting at i + 1 compares each pair once and no piece with itself: five pieces give ten
        // pairs.
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(a.overlaps(offerBoxOf(*pieces[j].second)))
                << pieces[i].first << " and " << pieces[j].first;
    }
}

TEST_F(ContinueTest, NoThanksEndsTheOfferAndFailsTheLevelAtOnce) {
    clock->timer = 0.1f;
    h->advance(0.5);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    // Read before the close: more than 5 s left shows that the button ended the offer, not the
    // countdown.
    const float countdown = clock->continueTimer;
    offer->onBtnCloseClick();
    EXPECT_FALSE(clock->continuePanel->activeSelf());
    EXPECT_TRUE(clock->losePanel->activeSelf());
    EXPECT_GT(countdown, 5.0f) << "the loss came before the countdown ran out";
    EXPECT_TRUE(clock->stopMainTimer);
    // Lets time run on to show that the lose panel stays up after the offer was refused.
    h->advance(11.0);
    EXPECT_TRUE(clock->losePanel->activeSelf());
}

// Presses the lose panel's real buttons, so the tests cover what the buttons are wired to and the
// scene that follows.
class FailPanelTest : public EconomyFixture {
  protected:
    // Presses a button of the lose panel inside a frame, as a tap does (a scene load then
    // waits for the frame's end).
    void pressOnLosePanel(const char* name) {
        GameTimeManager* clock = GameTimeManager::instance.get();
        clock->Lose();
        Scene* scene = engine().activeScene();
        GameObject* button = scene->find(name, true);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        // Held by handle, because the press may load another scene and destroy the button while
        // the hook is still subscribed.
        Handle<Button> target(button->getComponent<Button>());
        const int hook = engine().frameStart.subscribe([&target] {
            if (Button* b = target.get()) {
                // Cleared before the press, so the hook does nothing on the second frame and the
                // button is pressed once.
                target.reset();
                b->press();
            }
        });
        h->frames(2);
        // The hook refers to the local target, so it must be gone before this method returns.
        engine().frameStart.unsubscribe(hook);
    }
};

TEST_F(FailPanelTest, HomeQuitsToTheMenuForALifeWhileRetryIsFree) {
    struct Case {
        const char* button;
        int livesLost;
        const char* sceneAfter;
    };
    for (const Case c : {Case{hudNames::failHome, 1, "Main"}, Case{hudNames::retryLevel, 0, "NewGameMode"}}) {
        // Lives are set back to five for each case: Home must leave 5 - 1 = 4, and Retry all 5.
        writePlayerState().userProfile.lives = 5;
        loadLevel(GameLevel{4, 120, 4, "1,2,3,4,5,6,7", 0, 0, 0});
        // Empties the captured log, so the Home case's "placement: Home" cannot be found again in
        // the Retry case.
        lines.clear();
        pressOnLosePanel(c.button);
        EXPECT_EQ(playerState().userProfile.lives, 5 - c.livesLost) << c.button;
        EXPECT_EQ(engine().activeScene()->name(), c.sceneAfter) << c.button;
        EXPECT_EQ(logged("placement: Home"), c.livesLost == 1) << c.button;
    }
}

}  // namespace
}  // namespace q3d::test
