// The pop-up scheduler between levels and tapped notifications, on the virtual clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "app/AppManager.h"
#include "platform/analytics.h"
#include "platform/datetime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs.h"
#include "platform/sociallogin.h"
#include "protocol/FeaturesTypes.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {
namespace {

// These tests advance a virtual clock and ask the app which offer is due, then close it and check
// what was recorded for the next choice. An offer depends on its feature row, the time since
// install and since the last pop-up, the player's level, the count of earlier closings and the
// last type shown. SetUp makes the rating and login offers available at level 20 with no earlier
// pop-up, so each test changes just the condition it is about. The last tests send tapped
// notifications and check the scene change and the panel left in the session state.
class PopUpsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The first minutes after install are kept free of pop-ups, so the install time is fixed
        // to now and each test passes that wait itself. Deleting the two last-pop-up keys means no
        // gap or same-type rule applies yet.
        setDateTime(prefs(), PrefKeys::installDt, DateTime::now());
        prefs().deleteKey(PrefKeys::lastPopUpDt);
        prefs().deleteKey(PrefKeys::lastPopUpType);
        offerRow(FeaturesTypes::APP_REVIEW, "3", "Enjoying it? Rate us on the Store?", "Five stars help");
        offerRow(FeaturesTypes::FACEBOOK_LOGIN, "3", "Play with friends", "Log in to keep progress");
        atLevel(20);
    }

    // The row carries the offer in its tags: tag3 the maximum as text, tag4 the title, tag5 the
    // message. Tests call it again with the same type to change an offer. A failed save ends this
    // helper, not the calling test.
    static void offerRow(int type, const std::string& maximum, const std::string& title,
                         const std::string& message, int status = 1) {
        FeaturesConfig row;
        row.type = type;
        row.status = status;
        row.tag3 = maximum;
        row.tag4 = title;
        row.tag5 = message;
        row.actDt = DateTime(2001, 1, 1);
        row.updatedAt = "2001-01-01 00:00:00";
        ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(row));
    }
    static void atLevel(int level) { writePlayerState().userProfile.curLevel = level; }
    void passHours(double hours) { clock_.advance(hours * 3600.0); }

    // Closes the offer due now with OK or cancel; returns its type ("" when none was due).
    std::string closeNext(bool ok) {
        PopUp p = app().getPopUp();
        if (!p.doShow) return "";
        // Exactly one button is set, and performActionOnPopUp then records the closing. When
        // nothing is due the helper has already returned, so no count, type or time is touched and
        // the running gap goes on.
        p.BtnOkPressed = ok;
        p.BtnCancelPressed = !ok;
        app().performActionOnPopUp(p);
        return p.PopUpType;
    }
};

TEST_F(PopUpsTest, NothingInTheFirstTenMinutesThenTheRatingOffer) {
    passHours(9.0 / 60.0);
    EXPECT_FALSE(app().getPopUp().doShow);
    // 9 + 2 = 11 minutes after install, just past the wait.
    passHours(2.0 / 60.0);
    const PopUp p = app().getPopUp();
    ASSERT_TRUE(p.doShow);
    EXPECT_EQ(p.PopUpType, PopUpTypes::APP_REVIEW);
    EXPECT_EQ(p.BtnOkText, "Rate 5 Star");
    // The row's title says "the Store"; the pop-up and the log line both carry "the Play Store".
    EXPECT_EQ(p.Title, "Enjoying it? Rate us on the Play Store?");
    EXPECT_EQ(p.Message, "Five stars help");
    EXPECT_TRUE(logged("Popup Title: Enjoying it? Rate us on the Play Store?"));
}

TEST_F(PopUpsTest, LevelGateUnlessDeveloper) {
    // An hour clears the wait after install, and no pop-up is closed in the loop, so no gap starts
    // and the level alone decides. A developer gets the offer at level 25, where other players do
    // not.
    passHours(1);
    struct Case {
        int level;
        bool developer;
        bool shown;
    };
    for (const Case c : {Case{10, false, false}, Case{25, false, false}, Case{14, false, false},
                         Case{20, false, true}, Case{30, false, true}, Case{25, true, true}}) {
        atLevel(c.level);
        writeSessionState().isDeveloperUser = c.developer;
        EXPECT_EQ(app().getPopUp().doShow, c.shown) << "level " << c.level << " developer " << c.developer;
    }
    // The last case left the developer flag on, which would let level 25 through without the
    // refusal that is logged.
    writeSessionState().isDeveloperUser = false;
    atLevel(25);
    app().getPopUp();
    EXPECT_TRUE(logged("False by levels"));
}

TEST_F(PopUpsTest, RotationGapsAndTheSameTypeRule) {
    passHours(1);
    EXPECT_EQ(closeNext(false), PopUpTypes::APP_REVIEW);
    EXPECT_EQ(prefs().getInt(PopUpTypes::APP_REVIEW), 1);
    // Six hours are counted from the last closing. The empty answer at 5.9 h closes nothing, so
    // 0.2 h more makes 6.1 h and the login offer is due.
    passHours(5.9);
    EXPECT_EQ(closeNext(false), "") << "six hours between pop-ups";
    passHours(0.2);
    EXPECT_EQ(closeNext(false), PopUpTypes::FB_LOGIN) << "the last type is left out";
    passHours(6.1);
    EXPECT_EQ(closeNext(false), PopUpTypes::APP_REVIEW) << "after the login offer the rating comes first";
    // Without the rating offer, the login offer may repeat only 15 h after the last pop-up.
    prefs().setInt(PrefKeys::isReview, 1);
    // The last pop-up was the rating, so the login offer needs just the six-hour gap here.
    // Repeating itself is what takes longer: 6.1 h is refused, and 6.1 + 9 = 15.1 h is enough.
    passHours(6.1);
    EXPECT_EQ(closeNext(false), PopUpTypes::FB_LOGIN);
    passHours(6.1);
    EXPECT_EQ(closeNext(false), "");
    passHours(9);
    EXPECT_EQ(closeNext(false), PopUpTypes::FB_LOGIN);
}

TEST_F(PopUpsTest, MaximumShowingsAndUnparsableMaximum) {
    passHours(1);
    struct Case {
        std::string maximum;
        int closedBefore;
        bool shown;
    };
    // Not a number (a fraction, out of range, text) is 0, which still allows the first showing;
    // a negative maximum allows none.
    for (const Case& c :
         {Case{"3", 3, true}, Case{"3", 4, false}, Case{" 2 ", 2, true}, Case{"0", 0, true},
          Case{"0", 1, false}, Case{"abc", 0, true}, Case{"abc", 1, false}, Case{"1.5", 0, true},
          Case{"1.5", 1, false}, Case{"99999999999", 1, false}, Case{"", 0, true}, Case{"-2", 0, false}}) {
        // An offer shows while the closings so far are not above the maximum: "3" still shows
        // after 3 closings and stops after 4. By the same comparison a maximum of 0 shows once,
        // and -2 fails even at 0 closings. Spaces around the number are accepted, as " 2 " shows.
        offerRow(FeaturesTypes::APP_REVIEW, c.maximum, "Rate", "Please");
        prefs().setInt(PopUpTypes::APP_REVIEW, c.closedBefore);
        const PopUp p = app().GetPopUpByType(PopUpTypes::APP_REVIEW);
        EXPECT_EQ(p.doShow, c.shown) << "maximum '" << c.maximum << "' closed " << c.closedBefore;
        // The count is filled in even when the offer is refused.
        EXPECT_EQ(p.popupCount, c.closedBefore);
    }
}

TEST_F(PopUpsTest, OffersNeedTheirRowAvailableAndTheirConditions) {
    passHours(1);
    // With the rating row gone the scheduler passes on to the login offer instead of showing
    // nothing.
    deleteRow(FeaturesTypes::APP_REVIEW);
    EXPECT_FALSE(app().GetPopUpByType(PopUpTypes::APP_REVIEW).doShow);
    EXPECT_EQ(app().getPopUp().PopUpType, PopUpTypes::FB_LOGIN);

    offerRow(FeaturesTypes::FACEBOOK_LOGIN, "3", "t", "m", 0);
    EXPECT_FALSE(app().GetPopUpByType(PopUpTypes::FB_LOGIN).doShow) << "status 0 is not available";
    offerRow(FeaturesTypes::FACEBOOK_LOGIN, "3", "t", "m");
    socialLogin().setSession("fb-1", "token");
    EXPECT_FALSE(app().GetPopUpByType(PopUpTypes::FB_LOGIN).doShow) << "already logged in";
    // Ends the login again, so the two refusals below do not rest on it. The fixture makes no
    // share row, and the last type is unknown; both give a pop-up that is not shown.
    socialLogin().clearSession();
    EXPECT_FALSE(app().GetPopUpByType(PopUpTypes::SHARE).doShow);
    EXPECT_FALSE(app().GetPopUpByType("SOMETHING_ELSE").doShow);
}

TEST_F(PopUpsTest, ClosingRecordsAndRatingStopsForGood) {
    passHours(1);
    PopUp p = app().getPopUp();
    ASSERT_EQ(p.PopUpType, PopUpTypes::APP_REVIEW);
    p.BtnOkPressed = true;
    app().performActionOnPopUp(p);
    EXPECT_EQ(prefs().getString(PrefKeys::lastPopUpType), PopUpTypes::APP_REVIEW);
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::lastPopUpDt, DateTime()), DateTime::now());
    EXPECT_EQ(prefs().getInt(PrefKeys::isReview), 1);
    // Two days exceed both the six-hour and the fifteen-hour gap, so what holds the rating back is
    // the isReview mark set by OK.
    passHours(48);
    EXPECT_FALSE(app().GetPopUpByType(PopUpTypes::APP_REVIEW).doShow);
    EXPECT_EQ(app().getPopUp().PopUpType, PopUpTypes::FB_LOGIN);
}

TEST_F(PopUpsTest, ClosingCountsEveryTypeAndOkLogsItsEvent) {
    auto& engineEvents = installDouble<RecordingEngineAnalytics>(setEngineAnalytics);
    struct Case {
        const char* type;
        const char* okEvent;  // null: none
    };
    for (const Case c :
         {Case{PopUpTypes::APP_REVIEW, "Review_Popup"}, Case{PopUpTypes::FB_LOGIN, "FB_Login_PopUp"},
          Case{PopUpTypes::SHARE, "Share_PopUp"}, Case{PopUpTypes::INFO_POPUP, nullptr}}) {
        for (const bool ok : {false, true}) {
            engineEvents.events.clear();
            // The pop-up is built by hand, so types the fixture has no offer for can be closed
            // too, without the scheduler's conditions.
            PopUp p;
            p.PopUpType = c.type;
            // The stored count is the pop-up's own count plus one: cancel stores 4 + 1 = 5, then
            // OK stores 5 + 1 = 6. The two differ, so a closing that stored nothing would be
            // noticed.
            p.popupCount = ok ? 5 : 4;
            p.BtnOkPressed = ok;
            p.BtnCancelPressed = !ok;
            app().performActionOnPopUp(p);
            EXPECT_EQ(prefs().getInt(c.type), p.popupCount + 1) << c.type;
            EXPECT_EQ(prefs().getString(PrefKeys::lastPopUpType), c.type);
            const std::vector<std::string> expected =
                ok && c.okEvent ? std::vector<std::string>{c.okEvent} : std::vector<std::string>{};
            EXPECT_EQ(engineEvents.events, expected) << c.type << (ok ? " OK" : " cancel");
        }
    }
}

TEST_F(PopUpsTest, AStoredShareTypeLeavesTheOrderAlone) {
    // Seven hours back plus the hour passed below makes eight, beyond the six-hour gap. The
    // install is then an hour old, so the first wait is over too.
    setDateTime(prefs(), PrefKeys::lastPopUpDt, DateTime::now() - TimeSpan::fromHours(7));
    prefs().setString(PrefKeys::lastPopUpType, PopUpTypes::SHARE);
    passHours(1);
    EXPECT_EQ(app().getPopUp().PopUpType, PopUpTypes::APP_REVIEW);
}

TEST_F(PopUpsTest, TappedNotificationOpensItsSceneOutsideALevelOnly) {
    std::map<std::string, int> built;
    // Each builder counts how often its scene is built. It holds a reference to the map, so the
    // map has to outlive every load of these scenes.
    for (const char* name : {"Splash", "Main", "Game", "NewGameMode"})
        engine().registerScene(name, [&built, name](Scene&) { ++built[name]; });
    const pushUserData toShop{"Main", "shop"};
    struct Case {
        const char* active;
        int mainBuilds;  // "Main" builds after the tap, counting the one that made it active
    };
    // For "Main" the count is 2: one build from loadSceneNow and one from the tap, which loads it
    // again. During the other three scenes the tap builds nothing, and the scene stays active.
    for (const Case c : {Case{"Splash", 0}, Case{"Game", 0}, Case{"NewGameMode", 0}, Case{"Main", 2}}) {
        built.clear();
        engine().loadSceneNow(c.active);
        writeSessionState().targetScene.clear();
        app().NotificationReceived(7, "Sale", "Half price", toShop);
        // Lets time run so that a requested scene change can take place; without it a count of 0
        // would prove little.
        advance(0.1);
        EXPECT_EQ(built["Main"], c.mainBuilds) << "tapped during " << c.active;
        EXPECT_EQ(engine().activeScene()->name(), c.mainBuilds ? "Main" : c.active);
        // The panel is remembered in all four cases, including those where no scene is opened.
        EXPECT_EQ(sessionState().targetPanel, "shop") << "the target waits for the home";
    }
}

TEST_F(PopUpsTest, NotificationWithoutDataOrWithAnUnknownSceneChangesNothing) {
    engine().registerScene("Main", [](Scene&) {});
    engine().loadSceneNow("Main");
    // A marker value: had the call without data written or cleared the target, it would be gone.
    writeSessionState().targetScene = "kept";
    app().NotificationReceived(1, "t", "m", std::nullopt);
    EXPECT_EQ(sessionState().targetScene, "kept");
    // An unknown scene name leaves the active scene and the empty panel as they were, and a log
    // line names the scene.
    app().NotificationReceived(2, "t", "m", pushUserData{"Nowhere", "shop"});
    advance(0.1);
    EXPECT_EQ(engine().activeScene()->name(), "Main");
    EXPECT_TRUE(sessionState().targetPanel.empty());
    EXPECT_TRUE(logged("unknown scene \"Nowhere\""));
}

}  // namespace
}  // namespace q3d::test
