// Start-up through the "Splash" scene: forced update, country wait, privacy gate, "Main".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "app/AppManager.h"
#include "app/NativeEventManager.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/AppVersions.h"
#include "protocol/FeaturesTypes.h"
#include "scenes/GameScenes.h"
#include "scenes/SplashScript.h"
#include "storage/AdPacingWrite.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"
#include "support/AppTest.h"
#include "ui/GDPRScreen.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

// Drives start-up through the engine with a fake HTTP transport and a clock the tests move, then
// checks the active scene, the country in the profile, the log, the preferences and the database.
// Network answers, database rows and the device region are set first, then "Splash" is loaded and
// time advanced, because the scene acts on them as its frames run. Loading "Splash" again within a
// test stands for the next launch, with the stored state kept. Further tests cover going to the
// background, quitting, and the remote configuration that AppManager applies without a scene.
class SplashTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        registerGameScenes();
    }
    // A backend that answers everything, the location service with `location`.
    FakeHttpTransport& onlineWith(const HttpResponse& location) {
        configure("http://backend.test/", "online");
        FakeHttpTransport& fake = useFakeHttp();
        fake.setDefaultResponse({200, R"({"status":100,"data":null})", ""});
        // The response is captured by value because the handler is called long after this
        // function's argument may be gone. Anything but a GET is declined with nullopt and so gets
        // the default envelope.
        fake.setHandler([location](const FakeHttpTransport::Recorded& r) -> std::optional<HttpResponse> {
            if (r.method != "GET") return std::nullopt;
            return location;
        });
        // The look-up takes its address from this row; without it there is no service to ask, even
        // online.
        FeaturesConfig row;
        row.type = FeaturesTypes::IPBasedLocation;
        row.status = 100;
        row.tag1 = "http://geo.test/where";
        EXPECT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(row));
        return fake;
    }
    // The same, the location service answering `country`.
    FakeHttpTransport& onlineIn(const std::string& country, const std::string& region = "") {
        // The names are pasted into the JSON unescaped, so they must hold no quotes or
        // backslashes.
        return onlineWith(HttpResponse{
            200,
            R"({"geolocation_data":{"country_name":")" + country + R"(","region_name":")" + region + R"("}})",
            ""});
    }
    // Without an active scene this gives an empty name, so a comparison fails instead of
    // dereferencing null.
    std::string scene() const { return engine().activeScene() ? engine().activeScene()->name() : ""; }
    bool noticeShown() const {
        ScreensManager* screens = ScreensManager::instance();
        return screens && screens->isOnStack(ScreenType::GDPRScreen);
    }
};

TEST_F(SplashTest, FirstLaunchOfflineMakesAGuestAndLoadsMainWithoutWaiting) {
    // The fake is installed before the scene loads, so the check for no requests covers the whole
    // start.
    FakeHttpTransport& fake = useFakeHttp();
    engine().loadSceneNow("Splash");
    advance(0.05);  // three frames, well inside one 0.3 s wait
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(countLogged("Country Fetch:UnKnown"), 1);
    // The logged number is one above the count of passes: a single pass ends at 2, thirteen passes
    // end at 14.
    EXPECT_TRUE(logged("Country Fetch:UnKnown, Time:2"));
    const auto stored = DatabaseManager::instance().GetUserProfile().row;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->country, "UnKnown");
    EXPECT_EQ(stored->loginType, "NA");
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_FALSE(prefs().hasKey(PrefKeys::PrivacyDone));
    EXPECT_FALSE(sessionState().firstTimeSession);
}

TEST_F(SplashTest, ALookUpThatNeverAnswersIsWaitedForThirteenTimes) {
    // Holding the answers keeps the look-up pending, so only the limit on the wait can end it.
    onlineIn("India").hold(true);
    engine().loadSceneNow("Splash");
    // Thirteen waits of 0.3 s make 3.9 s: at 3.8 s the splash is still up, and at 4.1 s the game
    // has moved on.
    advance(3.8);
    EXPECT_EQ(scene(), "Splash");
    advance(0.3);
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(countLogged("Country Fetch:UnKnown"), 13);
    EXPECT_TRUE(logged("Country Fetch:UnKnown, Time:14"));
}

// The wait lasts only while a look-up runs that could still name the country.
TEST_F(SplashTest, TheCountryWaitEndsAsSoonAsTheLookUpHasEnded) {
    struct Case {
        const char* name;
        const char* network;
        bool locationRow;
        std::optional<HttpResponse> answer;  // nullopt: the location service names India
        const char* country;
    };
    const Case cases[] = {
        {"offline", "offline", true, std::nullopt, "UnKnown"},
        {"no location service known yet", "online", false, std::nullopt, "UnKnown"},
        {"refused", "online", true, HttpResponse{0, "", "Couldn't connect to server"}, "UnKnown"},
        {"failed", "online", true, HttpResponse{503, "busy", ""}, "UnKnown"},
        {"no country", "online", true, HttpResponse{200, "null", ""}, "UnKnown"},
        {"empty", "online", true, HttpResponse{200, "", ""}, "UnKnown"},
        {"answered", "online", true, std::nullopt, "India"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh profile, or a country stored by one would spare the next its
        // look-up. SetUp comes last so that the framework's own TearDown after the body still has
        // a matching set-up.
        TearDown();
        SetUp();
        if (c.answer) {
            onlineWith(*c.answer);
        } else {
            onlineIn("India");
        }
        // Has to follow onlineWith, which sets the network to "online" itself; this call puts the
        // case's own value in place.
        configure("http://backend.test/", c.network);
        if (!c.locationRow) {
            ASSERT_TRUE(
                DatabaseManager::instance().dbConn().execute("delete from FeaturesConfig where type = 70"));
            // The SQL delete goes past the feature cache, which would still offer the old row
            // until it is reloaded.
            DatabaseManager::instance().loadFeaturesConfigCache();
        }
        engine().loadSceneNow("Splash");
        // A tenth of a second is shorter than one 0.3 s wait, so reaching "Main" shows that the
        // wait is cut short, not just checked again when it runs out.
        advance(0.1);  // the answer comes in the next frame's poll
        EXPECT_EQ(scene(), "Main") << allLogText();
        EXPECT_EQ(playerState().userProfile.country, c.country);
        // A refused or failed look-up must clear the pending state too, since the wait depends on
        // it.
        EXPECT_FALSE(AppManager::instance().isLocationLookupPending());
    }
}

TEST_F(SplashTest, WithoutALookUpTheRegionSettingNamesTheCountryUntilTheServiceAnswers) {
    // The region is set before the scene loads because the guess is made during start-up; "CA"
    // becomes "Canada".
    device().setRegionCode("CA");
    engine().loadSceneNow("Splash");
    advance(0.05);
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(playerState().userProfile.country, "Canada");
    EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->country, "Canada");
    // This key marks the stored country as a guess. While it is there the country is still wanted,
    // although the profile already has one.
    EXPECT_EQ(prefs().getString(PrefKeys::CountryFromRegion), "Canada");
    EXPECT_TRUE(AppManager::instance().isCountryWanted()) << "a guess: the service is still asked";

    // The next start online asks the service, without waiting for it, and takes its answer.
    FakeHttpTransport& fake = onlineIn("India");
    // With the answer held back, reaching "Main" within three frames shows that a guessed country
    // is enough to skip the wait.
    fake.hold(true);
    engine().loadSceneNow("Splash");
    advance(0.05);
    EXPECT_EQ(scene(), "Main");
    // The request is recorded when sent, so it can be seen before its answer is released.
    EXPECT_NE(fake.lastRequest("geo.test"), nullptr);
    fake.release();
    advance(0.05);
    EXPECT_EQ(playerState().userProfile.country, "India");
    // The service's answer replaces the guess and removes its mark, which is what stops later
    // starts from asking again.
    EXPECT_FALSE(prefs().hasKey(PrefKeys::CountryFromRegion));
    EXPECT_FALSE(AppManager::instance().isCountryWanted());

    // An answer stays: the region setting no longer counts, nor is the service asked again.
    device().setRegionCode("FR");
    // Forgets the earlier look-up, so a null result below speaks for the third start alone.
    fake.clearRequests();
    engine().loadSceneNow("Splash");
    advance(0.05);
    EXPECT_EQ(playerState().userProfile.country, "India");
    EXPECT_EQ(fake.lastRequest("geo.test"), nullptr);
}

TEST_F(SplashTest, AFailedLookUpFallsBackToTheRegionSettingAndAnUnknownRegionChangesNothing) {
    struct Case {
        const char* region;
        const char* country;
    };
    for (const Case& c : {Case{"IN", "India"}, Case{"", "UnKnown"}, Case{"XX", "UnKnown"}}) {
        SCOPED_TRACE(c.region);
        TearDown();
        SetUp();
        device().setRegionCode(c.region);
        // Status 0 with an error text is a connection that never opened, so no HTTP answer exists
        // to read a country from.
        onlineWith(HttpResponse{0, "", "Couldn't connect to server"});
        engine().loadSceneNow("Splash");
        advance(0.1);
        EXPECT_EQ(scene(), "Main");
        EXPECT_EQ(playerState().userProfile.country, c.country);
        // True only for "IN". For the empty region the first character is the terminating null, so
        // the comparison is still valid and gives false.
        EXPECT_EQ(prefs().hasKey(PrefKeys::CountryFromRegion), *c.region == 'I');
    }
}

TEST_F(SplashTest, AFirstLaunchOnlineSendsTheStartUpCalls) {
    FakeHttpTransport& fake = onlineIn("India");
    engine().loadSceneNow("Splash");
    advance(1.0);
    std::vector<std::string> sent;
    // The location look-up is the GET. The other requests are told apart by apiSubType, which each
    // must carry because the field is dereferenced directly.
    for (const auto& r : fake.requests()) sent.push_back(r.method == "GET" ? "GET" : *r.field("apiSubType"));
    for (const char* call :
         {"SaveUserProfile", "GET", "saveUserSession", "GetConfigs", "updateUserDeviceInfo"}) {
        // Only presence is checked, so the calls may come in any order and more than once.
        EXPECT_NE(std::find(sent.begin(), sent.end(), call), sent.end()) << call;
    }
    EXPECT_EQ(scene(), "Main");  // the country arrived, no rule applies
    EXPECT_EQ(playerState().userProfile.country, "India");
    EXPECT_EQ(prefs().getString(PrefKeys::isAPNSRegistered), "yes");
    EXPECT_FALSE(playerState().userProfile.pushDeviceToken.empty());
}

TEST_F(SplashTest, AStoredCountryGoesOnWithoutWaiting) {
    onlineIn("India");
    engine().loadSceneNow("Splash");
    advance(1.0);
    ASSERT_EQ(scene(), "Main");
    // Drops the first start's lines, so the match below can only come from the second.
    lines_.clear();

    engine().loadSceneNow("Splash");
    advance(0.05);  // three frames, well inside one 0.3 s wait
    EXPECT_EQ(scene(), "Main");
    EXPECT_TRUE(logged("Country Fetch:India, Time:2")) << allLogText();
}

TEST_F(SplashTest, ACountryOfTheListSeesTheNoticeFirstAndOnlyOnce) {
    onlineIn("France");
    engine().loadSceneNow("Splash");
    // Two seconds is ample for the answer to arrive, so what holds the splash here is the notice
    // and not the country wait.
    advance(2.0);
    EXPECT_EQ(scene(), "Splash");
    ASSERT_TRUE(noticeShown()) << allLogText();
    auto* notice =
        ScreensManager::instance()->screenObject(ScreenType::GDPRScreen)->getComponent<GDPRScreen>();
    ASSERT_NE(notice, nullptr);
    // The tap arrives inside a frame, as input does.
    Handle<GDPRScreen> target(notice);
    // The handler runs on every frame of the next half second. Resetting the handle after the
    // first makes it a single tap, and the null check covers a screen that is already gone.
    const int tap = engine().frameStart.subscribe([&] {
        if (GDPRScreen* s = target.get()) s->onBtnAcceptClick();
        target.reset();
    });
    advance(0.5);
    // The handler refers to locals of this test, so it must not outlive them.
    engine().frameStart.unsubscribe(tap);
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(prefs().getInt(PrefKeys::PrivacyDone), 100);

    // No tap is simulated this time: the stored PrivacyDone value alone has to let the start
    // through.
    engine().loadSceneNow("Splash");
    advance(1.0);
    EXPECT_EQ(scene(), "Main");
}

TEST_F(SplashTest, CaliforniaAppliesThePrivacyRule) {
    onlineIn("United States", "California");
    engine().loadSceneNow("Splash");
    advance(2.0);
    // Nobody has tapped the notice yet, so the flag is set when the rule is found to apply, not
    // when it is accepted.
    EXPECT_EQ(prefs().getInt(PrefKeys::CCPA), 100);
    EXPECT_TRUE(noticeShown()) << allLogText();
}

TEST_F(SplashTest, AForcedUpdateShowsOnlyThePanel) {
    FakeHttpTransport& fake = onlineIn("India");
    auto& db = DatabaseManager::instance();
    // Clears the existing rows so that the outcome depends on the two inserted here: the running
    // version and a newer one.
    ASSERT_TRUE(db.dbConn().execute("delete from AppVersions"));
    ASSERT_TRUE(
        db.dbConn().insertOrReplace(AppVersions{sessionState().AppVersion, "", "", "", "", "android", 1}));
    ASSERT_TRUE(db.dbConn().insertOrReplace(
        AppVersions{"9.9.9", "", "", "https://store.test/q3d", "Please update", "android", -1}));
    engine().loadSceneNow("Splash");
    // Five seconds outlasts the longest country wait of 3.9 s, so a splash still showing is
    // blocked by the update. The empty request list shows that the check comes before any start-up
    // call.
    advance(5.0);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_EQ(sessionState().IsForceUpdateRequired, 100);
    EXPECT_TRUE(fake.requests().empty());
    GameObject* panel = nullptr;
    for (auto* s : engine().findObjectsOfType<SplashScript>()) panel = s->ForcedUpdatePanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf()) << "hidden while parked, shown as it slides in";
    EXPECT_NEAR(panel->localPosition().x, 0.0f, 1.0f);
}

TEST_F(SplashTest, AnUpdateRowWithoutANewerVersionDoesNotBlock) {
    auto& db = DatabaseManager::instance();
    ASSERT_TRUE(db.dbConn().execute("delete from AppVersions"));
    ASSERT_TRUE(
        db.dbConn().insertOrReplace(AppVersions{sessionState().AppVersion, "", "", "", "", "android", 1}));
    engine().loadSceneNow("Splash");
    advance(4.5);
    EXPECT_EQ(scene(), "Main");
}

TEST_F(SplashTest, ReturningFromBackgroundOpensASessionAndHonoursTheInterstitialBlock) {
    engine().loadSceneNow("Splash");
    advance(0.1);
    for (bool block : {true, false}) {
        SCOPED_TRACE(block);
        lines_.clear();
        // The flag and the counter are set before the pause. Starting intShow at 3 means that the
        // 0 seen later proves a reset.
        writeSessionState().blockInterstitialAds = block;
        writeSessionState().userSession.intShow = 3;
        engine().notifyPause(true);
        // Moving the clock while paused separates the old session's start from the new one;
        // without it a stale sDt could equal now.
        clock_.advance(120);
        engine().notifyPause(false);
        EXPECT_EQ(sessionState().userSession.sDt, DateTime::now());
        EXPECT_EQ(sessionState().userSession.intShow, 0);
        EXPECT_TRUE(logged("Applicaion goes to background: "));
        EXPECT_TRUE(logged("Application goes to foreground: "));
        EXPECT_EQ(logged("Check for Adbreak after 15 sec"), !block) << "the BG gate runs unless blocked";
    }
}

// The two moments after which the game may be killed without notice.
const std::pair<const char*, std::function<void()>> kLeavingOccasions[] = {
    {"background", [] { engine().notifyPause(true); }},
    {"quit", [] { engine().finishQuit(); }},
};

TEST_F(SplashTest, GoingToTheBackgroundOrQuittingWritesWhatAKillWouldLose) {
    for (const auto& [name, occasion] : kLeavingOccasions) {
        SCOPED_TRACE(name);
        engine().loadSceneNow("Splash");
        advance(0.1);
        const auto file = dataDir() / (std::string("prefs-") + name + ".json");
        prefs().open(file);
        setDateTime(prefs(), playerState().lifeTimeKey, DateTime(2024, 5, 6, 7, 8, 9));
        prefs().setInt(PrefKeys::CCPA, 100);
        // The changed values are still in memory only, so a file found after the occasion was
        // written by it.
        ASSERT_FALSE(std::filesystem::exists(file));
        // A win the disk refused, kept in memory; the disk takes writes again by then.
        Database& conn = DatabaseManager::instance().dbConn();
        // SQLite refuses writes on this connection while query_only is on, which makes the save
        // below fail without harming the stored row.
        ASSERT_TRUE(conn.execute("PRAGMA query_only = 1"));
        UserProfile won = playerState().userProfile;
        won.curLevel = 42;
        ASSERT_FALSE(DatabaseManager::instance().SaveUserProfile(won));
        ASSERT_TRUE(conn.execute("PRAGMA query_only = 0"));

        occasion();
        // What a kill leaves: the files alone, read afresh.
        PreferenceStore afterKill;
        // A second store has none of the first one's memory, so it can only return what reached
        // the file. A lost date would come back as never().
        afterKill.open(file);
        EXPECT_EQ(getDateTime(afterKill, playerState().lifeTimeKey, DateTime::never()),
                  DateTime(2024, 5, 6, 7, 8, 9));
        EXPECT_EQ(afterKill.getInt(PrefKeys::CCPA), 100);
        const auto stored = DatabaseManager::instance().GetUserProfile().row;
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->curLevel, 42);
        // Returns the engine to the foreground so that the next occasion starts from a running
        // game.
        engine().notifyPause(false);
        prefs().open("");
    }
}

TEST_F(SplashTest, AnInterstitialShownSinceTheLastSaveIsCountedWhenTheGameQuitsOrSleeps) {
    for (const auto& [name, occasion] : kLeavingOccasions) {
        SCOPED_TRACE(name);
        engine().loadSceneNow("Splash");
        advance(0.1);
        const auto stored = DatabaseManager::instance().GetUserProfile().row;
        ASSERT_TRUE(stored);
        const int before = stored->ints;
        // With a profile save already pending, the occasion would write the row anyway and the
        // test would prove nothing about the advert count.
        ASSERT_FALSE(DatabaseManager::instance().hasUnsavedProfile());
        writeAdPacing().ints += 1;  // the last interstitial closed; nothing else changed
        occasion();
        // The advert must be added exactly once: a stored count of 4 becomes 5. The next round
        // reads its own starting count.
        EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->ints, before + 1);
        EXPECT_FALSE(DatabaseManager::hasUncountedAdverts());
        engine().notifyPause(false);
    }
}

TEST_F(SplashTest, TheProcessWideComponentsSurviveIntoMainOnce) {
    engine().loadSceneNow("Splash");
    advance(4.5);
    ASSERT_EQ(scene(), "Main");
    // Loading the splash again while its persistent components are alive must not leave a second
    // set, which would handle each native event twice.
    engine().loadSceneNow("Splash");
    advance(0.1);
    EXPECT_EQ(engine().findObjectsOfType<NativeEventManager>().size(), 1u);
}

TEST(VersionText, DotsAfterEveryDigitAndTheNumericForm) {
    EXPECT_EQ(SessionState::dottedVersion("2.0.10"), "2.0.1.0");
    EXPECT_EQ(SessionState::numericVersion("2.0.1.0"), 2010);
    EXPECT_EQ(SessionState::dottedVersion("1.4.2"), "1.4.2");
    EXPECT_EQ(SessionState::numericVersion("1.4.2"), 142);
}

// These tests call AppManager directly on the base fixture, so no scene is registered or loaded.
class RemoteConfigTest : public AppTest {};

TEST_F(RemoteConfigTest, BannerSwitchesFollowRow5) {
    auto& db = DatabaseManager::instance();
    struct Case {
        const char* tag1;
        const char* tag2;
        bool top;
        bool adaptive;
    };
    // Each tag drives one switch: "100" turns it on, while text that is no number and a negative
    // value leave it off.
    for (const Case& c : {Case{"abc", "100", false, true}, Case{"100", "-5", true, false}}) {
        SCOPED_TRACE(c.tag1);
        FeaturesConfig row;
        row.type = FeaturesTypes::BANNERS_ADS;
        row.status = 100;
        row.tag1 = c.tag1;
        row.tag2 = c.tag2;
        ASSERT_TRUE(db.SaveFeaturesConfig(row));
        AppManager::instance().setupRemoteConfigs();
        EXPECT_EQ(sessionState().isTopBanner, c.top);
        EXPECT_EQ(sessionState().isAdaptivebanner, c.adaptive);
    }
    ASSERT_TRUE(db.dbConn().execute("delete from FeaturesConfig where type = 5"));
    // The last case left the top banner on, so after this reload a false value shows that a
    // missing row resets the switch.
    db.loadFeaturesConfigCache();
    AppManager::instance().setupRemoteConfigs();
    EXPECT_FALSE(sessionState().isTopBanner);
    EXPECT_FALSE(sessionState().isAdaptivebanner);
}

TEST_F(RemoteConfigTest, AStartUpStepThatFailsReportsFailureAndIsLogged) {
    ASSERT_TRUE(DatabaseManager::instance().dbConn().execute("drop table UserProfile"));
    // Starting at 0 shows that the callback really ran, and did so before appStartUp returned.
    int status = 0;
    AppManager::instance().appStartUp([&](int s) { status = s; });
    EXPECT_EQ(status, -100);
    EXPECT_TRUE(logged("Exception in appStartUp = "));
}

TEST_F(RemoteConfigTest, AProfileThatCannotBeReadIsNeverTakenForNoProfile) {
    Database& conn = DatabaseManager::instance().dbConn();
    // The table answers every read with an error, as a failing disk would.
    ASSERT_TRUE(conn.execute("drop table UserProfile"));
    // SQLite accepts a view over a table that does not exist and fails only when it is read. The
    // name UserProfile is therefore present, yet every select from it is an error and not an empty
    // result.
    ASSERT_TRUE(conn.execute("create view UserProfile as select * from NoSuchTable"));
    int status = 0;
    AppManager::instance().appStartUp([&](int s) { status = s; });
    EXPECT_EQ(status, -100);
    EXPECT_TRUE(logged("the stored profile cannot be read"));
    EXPECT_TRUE(playerState().userProfile.userId.empty()) << "no new guest stands in for the stored player";
}

TEST_F(RemoteConfigTest, DevelopersComeFromConfigurationAndGetTheLogBack) {
    AppManager::instance().setupUserProfile();
    AppConfig c;
    c.developerIds = {playerState().userProfile.userId};
    setConfig(c);
    // isDeveloper also switches logging on when it finds the user in the list, so the log is
    // turned off first to make that visible.
    log::setEnabled(false);
    EXPECT_TRUE(AppManager::instance().isDeveloper());
    EXPECT_TRUE(log::enabled());
    // The same user is no developer once the list is empty, so the answer follows the current
    // configuration and is not remembered.
    setConfig(AppConfig{});
    EXPECT_FALSE(AppManager::instance().isDeveloper());
}

}  // namespace
}  // namespace q3d::test
