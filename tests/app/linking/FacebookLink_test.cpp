/*
 * Follows a Facebook link and logout through the app, with doubles for the social service, the
 * backend and the analytics. A link goes through login, a graph query for the name, a lookup of
 * the Facebook id at the backend and a change of the saved profile, and it reports 100 or -100
 * once. The tests answer each stage in that order, wait with reported(), then compare the saved
 * row, the profile in memory and the requests sent. A failure at any of these stages has to leave
 * the guest's profile as it was. Where a late answer or upload would matter, drainHttp() runs
 * before the checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/KovaHttpRequest.h"
#include "app/linking/LinkingFixture.h"
#include "platform/prefs.h"
#include "storage/AdPacingWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"

namespace q3d::test {
namespace {

// A backend reply holding one account. Its firstName differs from the name the graph query gives,
// so a test can see which of the two was kept, and its rv of 4 is the base for the sum of videos
// checked below.
std::string account(const std::string& userId, int curLevel, const std::string& extra = "") {
    return R"([{"userId":")" + userId + R"(","firstName":"Old Name","curLevel":)" + std::to_string(curLevel) +
           R"(,"currency":50,"rv":4,"loginType":"FB","facebookId":"104729384756123")" + extra + "}]";
}

TEST_F(LinkingTest, ANewLinkKeepsTheGuestsIdGainsTheLoginUploadsAndStartsAgain) {
    linkFacebook("[]");
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    const UserProfile p = stored();
    // The empty list means the backend knows no account for this login, so the guest keeps the id
    // and only gains the Facebook fields.
    EXPECT_EQ(p.userId, guestId);
    EXPECT_EQ(p.facebookId, fbId);
    EXPECT_EQ(p.firstName, "Alice");
    EXPECT_EQ(p.loginType, "FB");
    EXPECT_EQ(p.fbAccessToken, "") << "the token never reaches the disk";
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(playerState().fbLoginProgressPercentage, 100);
    EXPECT_EQ(social->logins, (std::vector<std::vector<std::string>>{{"public_profile"}}));
    EXPECT_EQ(social->graphPaths, std::vector<std::string>{"me?fields=name"});

    const auto lookups = backend->requestsFor("GetUserProfileByFBId");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].field("facebookId"), fbId);
    EXPECT_EQ(lookups[0].field("fbAccessToken"), token);
    // The upload is sent apart from the report, so it may still be on its way when the caller
    // hears 100; the test waits for it before reading it.
    ASSERT_TRUE(pumpUntil([&] { return !backend->requestsFor("SaveUserProfile").empty(); }));
    const auto upload = backend->requestsFor("SaveUserProfile").back();
    EXPECT_EQ(upload.field("loginType"), "FB");
    EXPECT_NE(upload.field("data")->find(token), std::string::npos) << "the upload carries the live token";

    EXPECT_EQ(engineEvents->events, std::vector<std::string>{"FB_Login"});
    ASSERT_FALSE(events->valued.empty());
    EXPECT_EQ(events->valued[0].name, "login");
    EXPECT_EQ(events->valued[0].parameter, "Facebook Login");
    EXPECT_EQ(events->userId, guestId);
    EXPECT_EQ(crashes->userId, guestId);
    ASSERT_EQ(installs->events.size(), 1u);
    EXPECT_EQ(installs->events[0].first, "af_login");
    EXPECT_EQ(installs->events[0].second.at("af_login"), "Facebook");
    EXPECT_EQ(allLogText().find(token), std::string::npos) << "no part of the token is logged";
}

// A social name of any length becomes a name the backend keeps.
TEST_F(LinkingTest, ALongFacebookNameIsTrimmedToTheNameRule) {
    // The steps are written out here instead of using linkFacebook, because this test needs its
    // own name in the graph answer.
    backend->scriptEnvelope("GetUserProfileByFBId", "[]");
    app().linkFacebookUser(recorder());
    social->completeLogin(fbId, token);
    social->answerGraph({{"id", fbId}, {"name", "  Alexandra   Konstantinopoulou-Vanderbilt  "}});
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    // Outer spaces are dropped, the inner run becomes one space and the rest is cut to 25
    // characters: 9 for Alexandra, 1 space and 15 of the surname.
    EXPECT_EQ(stored().firstName, "Alexandra Konstantinopoul");
}

TEST_F(LinkingTest, AnAccountOfAnotherUserIdReplacesTheLocalProfileAndResetsTheChests) {
    // Level 3 and 17 stars are put in place first, so that the account's level 12 and the reset
    // star chest can be told from what the device had.
    writePlayerState().userProfile.curLevel = 3;
    app().updateUserProfile(playerState().userProfile, false);
    prefs().setInt(PrefKeys::starChest, 17);
    writeAdPacing().rv = 2;  // shown on this device, not yet saved
    linkFacebook(account("account-1", 12));
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_EQ(storedRows(), 1);
    const UserProfile p = stored();
    EXPECT_EQ(p.userId, "account-1");
    EXPECT_EQ(p.curLevel, 12);
    EXPECT_EQ(p.currency, 50);
    // The account brings 4 and the device has 2 that were not saved yet, so 4 + 2 = 6 is stored;
    // taking the account's number alone would lose the 2.
    EXPECT_EQ(p.rv, 6) << "this device's pending videos join the account";
    EXPECT_EQ(p.firstName, "Alice");
    EXPECT_EQ(p.facebookId, fbId);
    EXPECT_EQ(playerState().userProfile.userId, "account-1");
    // The level chest is set to the account's level while the star chest goes to zero. The default
    // of -1 in the next line shows that the zero was really stored.
    EXPECT_EQ(prefs().getInt(PrefKeys::levelChest, 0), 12);
    EXPECT_EQ(prefs().getInt(PrefKeys::starChest, -1), 0);
    EXPECT_EQ(prefs().getInt(PrefKeys::FBRewardReceived, 0), 100);
    EXPECT_EQ(events->userId, "account-1");
}

TEST_F(LinkingTest, TheDevicesOwnAccountIsStoredAsTheBackendReturnsIt) {
    // The user id is the device's own, and here the backend's level 9 is stored. This differs from
    // an Apple link, where the local copy wins for the same user. The name still comes from the
    // graph answer.
    linkFacebook(account(guestId, 9));
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_EQ(stored().userId, guestId);
    EXPECT_EQ(stored().curLevel, 9);
    EXPECT_EQ(stored().firstName, "Alice");
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(LinkingTest, AGraphAnswerWithoutANameKeepsTheProfilesName) {
    backend->scriptEnvelope("GetUserProfileByFBId", "[]");
    app().linkFacebookUser(recorder());
    social->completeLogin(fbId, token);
    // The name is a number here. A value of the wrong type counts as no name at all: the link goes
    // on and the guest's name stays.
    social->answerGraph({{"id", fbId}, {"name", 42}});
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_EQ(stored().firstName, guestName);
    EXPECT_EQ(stored().facebookId, fbId);
}

TEST_F(LinkingTest, AnExistingLoginGoesStraightToTheProfileQuery) {
    // With a session already open no login is asked for, and the graph query is waiting as soon as
    // linkFacebookUser returns.
    social->setSession(fbId, token);
    backend->scriptEnvelope("GetUserProfileByFBId", "[]");
    app().linkFacebookUser(recorder());
    EXPECT_TRUE(social->logins.empty());
    social->answerGraph({{"name", "Alice"}});
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
}

// One way for a link to fail. run takes the base fixture, since the derived one is declared after
// this struct; the cases that need answerLookup cast back to it.
struct FailureCase {
    const char* name;
    std::function<void(LinkingTest&)> run;  // drives the link to its failure
};

class FacebookFailureTest : public LinkingTest, public ::testing::WithParamInterface<FailureCase> {
  public:
    // Takes the link as far as the lookup and lets the backend give the wanted reply, which has to
    // be set before the graph answer sends the request. It is public because the lambdas in the
    // case list call it from outside the class.
    void answerLookup(const BackendDouble::Reply& reply) {
        backend->script("GetUserProfileByFBId", reply);
        app().linkFacebookUser(recorder());
        social->completeLogin(fbId, token);
        social->answerGraph({{"name", "Alice"}});
    }
};

TEST_P(FacebookFailureTest, EndsInOneFailureWithTheProfileUntouched) {
    // The short limit is for the case that times out, which would otherwise hold the test up for
    // the normal timeout.
    KovaHttpRequest::TimeoutSeconds = 0.5;
    const UserProfile before = stored();
    GetParam().run(*this);
    ASSERT_TRUE(reported());
    // Requests still under way are finished first, so a second report or a late upload would be
    // seen by the checks that follow.
    drainHttp();
    EXPECT_EQ(statuses, std::vector<int>{-100});
    const UserProfile after = stored();
    EXPECT_EQ(after.userId, before.userId);
    EXPECT_EQ(after.facebookId, "");
    EXPECT_EQ(after.loginType, "NA");
    EXPECT_EQ(after.firstName, guestName);
    EXPECT_EQ(storedRows(), 1);
    EXPECT_FALSE(social->isLoggedIn()) << "a failed link leaves no login behind";
    EXPECT_TRUE(backend->requestsFor("SaveUserProfile").empty()) << "nothing was uploaded";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FacebookFailureTest,
    ::testing::Values(
        FailureCase{"offline",
                    [](LinkingTest& test) {
                        // The connection is taken away before the link starts, and the link has to
                        // fail before a login is even opened.
                        test.configure(test.backend->baseUrl(), "offline");
                        test.app().linkFacebookUser(test.recorder());
                        EXPECT_TRUE(test.social->logins.empty());
                    }},
        FailureCase{"cancelled",
                    [](LinkingTest& test) {
                        test.app().linkFacebookUser(test.recorder());
                        test.social->cancelLogin();
                    }},
        FailureCase{"loginFailed",
                    [](LinkingTest& test) {
                        test.app().linkFacebookUser(test.recorder());
                        test.social->failLogin("the network went away");
                    }},
        FailureCase{"profileQueryFailed",
                    [](LinkingTest& test) {
                        test.app().linkFacebookUser(test.recorder());
                        test.social->completeLogin("104729384756123", "token");
                        test.social->failGraph("expired");
                    }},
        FailureCase{"lookupRefused",
                    [](LinkingTest& test) {
                        // The cast is valid because TEST_P passes its own object, which derives
                        // from FacebookFailureTest.
                        static_cast<FacebookFailureTest&>(test).answerLookup(
                            {BackendDouble::envelope("null", -100)});
                    }},
        FailureCase{
            "lookupNotJson",
            [](LinkingTest& test) {
                // The body is no envelope but a page of HTML with status 502, so it cannot be
                // parsed as a list of accounts.
                static_cast<FacebookFailureTest&>(test).answerLookup({"<html>502</html>", false, 502});
            }},
        FailureCase{"lookupTimedOut",
                    [](LinkingTest& test) {
                        // The true makes the backend hold the answer back. The pump runs until the
                        // client's own limit has ended the link, and release() then lets the held
                        // request go, so that drainHttp() in the test can finish.
                        static_cast<FacebookFailureTest&>(test).answerLookup({"", true});
                        test.pumpUntil([&] { return !test.statuses.empty(); });
                        test.backend->release();
                    }},
        FailureCase{"accountFieldOfTheWrongType",
                    [](LinkingTest& test) {
                        // The user id is fine but the level is a string, so the whole account is
                        // refused and not taken over with a default level.
                        static_cast<FacebookFailureTest&>(test).answerLookup(
                            {BackendDouble::envelope(R"([{"userId":"account-1","curLevel":"twelve"}])")});
                    }},
        FailureCase{"accountWithoutUserId",
                    [](LinkingTest& test) {
                        static_cast<FacebookFailureTest&>(test).answerLookup(
                            {BackendDouble::envelope(R"([{"curLevel":12}])")});
                    }},
        // A server error or a redirect with no envelope is not "no account".
        FailureCase{"lookupEmpty500",
                    [](LinkingTest& test) {
                        static_cast<FacebookFailureTest&>(test).answerLookup({"", false, 500});
                    }},
        FailureCase{"lookupEmpty503",
                    [](LinkingTest& test) {
                        static_cast<FacebookFailureTest&>(test).answerLookup({"", false, 503});
                    }},
        FailureCase{"lookupRedirected",
                    [](LinkingTest& test) {
                        static_cast<FacebookFailureTest&>(test).answerLookup({"", false, 302});
                    }},
        FailureCase{"lookupNull500",
                    [](LinkingTest& test) {
                        // The body null is valid JSON, so the text alone could pass for an answer
                        // without an account; the status of 500 has to decide.
                        static_cast<FacebookFailureTest&>(test).answerLookup({"null", false, 500});
                    }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An account the game cannot play from is refused before anything local changes.
TEST_F(LinkingTest, AnAccountWithAValueOutOfBoundsIsRefusedAndChangesNothing) {
    const int last = DatabaseManager::instance().GetLastLevelNo();
    ASSERT_GT(last, 1);
    // One level past the last is still accepted, as the next test shows, so the first level that
    // must be refused is last + 2.
    const std::string pastTheEnd = std::to_string(last + 2);
    // Each account breaks one bound: a level of zero, below zero, null or too high, a negative
    // count of lives, stars or currency, currency at the largest 32-bit int, and a name of 300
    // characters. The int maximum fits the type and is still refused, so the bound on currency is
    // lower than what an int can hold.
    const std::string accounts[] = {
        R"({"userId":"account-1","curLevel":0})",
        R"({"userId":"account-1","curLevel":-3})",
        R"({"userId":"account-1","curLevel":null})",
        R"({"userId":"account-1","curLevel":)" + pastTheEnd + "}",
        R"({"userId":"account-1","curLevel":6,"lives":-1})",
        R"({"userId":"account-1","curLevel":6,"stars":-1})",
        R"({"userId":"account-1","curLevel":6,"currency":-1})",
        R"({"userId":"account-1","curLevel":6,"currency":2147483647})",
        R"({"userId":"account-1","curLevel":6,"firstName":")" + std::string(300, 'n') + R"("})",
    };
    UserProfile six = playerState().userProfile;
    six.curLevel = 6;
    // The level is saved straight to the database and the profile in memory is not touched. Some
    // accounts below have level 6 as well, so it is the user id and not the level that shows
    // whether one of them was taken over.
    ASSERT_TRUE(DatabaseManager::instance().SaveUserProfile(six));
    for (const std::string& account : accounts) {
        // All rounds share one recorder, so the list is emptied to make reported() and the count
        // speak for this round alone.
        statuses.clear();
        linkFacebook("[" + account + "]");
        ASSERT_TRUE(reported()) << account;
        drainHttp();
        EXPECT_EQ(statuses, std::vector<int>{-100}) << account;
        const UserProfile after = stored();
        EXPECT_EQ(after.userId, guestId) << account;
        EXPECT_EQ(after.curLevel, 6) << account;
        EXPECT_EQ(after.facebookId, "") << account;
        EXPECT_EQ(storedRows(), 1) << account;
        EXPECT_TRUE(logged("The backend's account cannot be taken over")) << account;
    }
    // Checked once after the loop, so it covers every round: no refused account may cause an
    // upload.
    EXPECT_TRUE(backend->requestsFor("SaveUserProfile").empty()) << "the bad profile went back up";
}

TEST_F(LinkingTest, AnAccountOnTheLastLevelOrJustPastItIsTakenOver) {
    const int last = DatabaseManager::instance().GetLastLevelNo();
    // With last + 1 the player has passed the final level, and such an account has to stay
    // playable.
    linkFacebook(R"([{"userId":"account-1","curLevel":)" + std::to_string(last + 1) + "}]");
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_EQ(stored().curLevel, last + 1);
}

TEST_F(LinkingTest, ASecondLinkWhileOneRunsIsRefusedAndTheFirstCallerHearsOnce) {
    backend->scriptEnvelope("GetUserProfileByFBId", "[]");
    app().linkFacebookUser(recorder());
    std::vector<int> second;
    app().linkFacebookUser([&](int s) { second.push_back(s); });
    // The second caller is refused during its own call, before the first login is answered. The
    // first link goes on undisturbed, with a single login opened.
    EXPECT_EQ(second, std::vector<int>{-100});
    EXPECT_EQ(social->logins.size(), 1u);
    social->completeLogin(fbId, token);
    social->answerGraph({{"name", "Alice"}});
    ASSERT_TRUE(reported());
    // After the drain both lists must still hold one entry, which shows that neither caller is
    // told a second time.
    drainHttp();
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_EQ(second, std::vector<int>{-100});

    // Once it has ended, the next one runs.
    app().FacebookLogout(recorder());
    // The list is not cleared here, so the logout's result is the second entry, after the 100 of
    // the link.
    ASSERT_TRUE(pumpUntil([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses[1], 100);
}

TEST_F(LinkingTest, ATakeOverThatFailsBetweenDeleteAndSaveLeavesTheLocalProfileWhole) {
    writePlayerState().userProfile.curLevel = 7;
    app().updateUserProfile(playerState().userProfile, false);
    // The disk takes the delete, then refuses the account's row.
    ASSERT_TRUE(DatabaseManager::instance().dbConn().execute(
        "CREATE TRIGGER refuse_account BEFORE INSERT ON UserProfile WHEN NEW.userId = 'account-1' "
        "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END"));
    linkFacebook(account("account-1", 12));
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{-100});
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(stored().userId, guestId);
    EXPECT_EQ(stored().curLevel, 7);
    // The copy in memory has to agree with the database. If it had moved on to the account
    // already, a later save would write the wrong user.
    EXPECT_EQ(playerState().userProfile.userId, guestId);
    EXPECT_FALSE(social->isLoggedIn());
}

TEST_F(LinkingTest, LogoutUploadsTheAccountAndMakesTheDeviceAFreshGuest) {
    linkFacebook(account("account-1", 12));
    ASSERT_TRUE(reported());
    // Uploads from the link are finished before the logout starts, so they do not mix with what it
    // sends.
    ASSERT_TRUE(drainHttp());
    // A country is set because the fresh guest must not inherit it; UnKnown below shows that the
    // profile was made new and not just stripped of its login.
    writePlayerState().userProfile.country = "Canada";
    app().updateUserProfile(playerState().userProfile, false);
    statuses.clear();

    app().FacebookLogout(recorder());
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_FALSE(social->isLoggedIn());
    EXPECT_EQ(social->logOuts, 1);
    const UserProfile p = stored();
    // The new guest is neither the account nor the guest who linked before. The length of 36 is
    // that of a UUID in text form: 32 digits and 4 hyphens.
    EXPECT_NE(p.userId, "account-1");
    EXPECT_NE(p.userId, guestId);
    EXPECT_EQ(p.userId.size(), 36u);
    EXPECT_EQ(p.country, "UnKnown");
    EXPECT_EQ(p.loginType, "NA");
    EXPECT_EQ(p.facebookId, "");
    EXPECT_EQ(p.curLevel, 1);
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(playerState().userProfile.userId, p.userId);
    EXPECT_EQ(prefs().getInt(PrefKeys::FBRewardReceived, 0), 100) << "a kept key";

    ASSERT_TRUE(drainHttp());
    bool accountUploaded = false;
    // There may be several uploads, from the link, the country change and the logout, so all are
    // searched for one that still carries the account's id and login type. Looking at the last one
    // alone would depend on their order.
    for (const auto& r : backend->requestsFor("SaveUserProfile")) {
        if (r.field("userId") == "account-1" && r.field("loginType") == "FB") accountUploaded = true;
    }
    EXPECT_TRUE(accountUploaded) << "the account keeps its latest progress";
    // Only the end of the list is read, since the login's event was recorded before it.
    EXPECT_EQ(engineEvents->events.back(), "FB_Logout");
    EXPECT_EQ(events->valued.back().name, "FB_Logout");
    EXPECT_EQ(events->valued.back().parameter, "FB_Logout");
}

TEST_F(LinkingTest, LogoutOfflineChangesNothing) {
    linkFacebook("[]");
    ASSERT_TRUE(reported());
    statuses.clear();
    // The link is made online and the connection goes away only now. Logout has to be refused as a
    // whole: had the profile been reset first, progress that was not yet uploaded would be lost.
    configure(backend->baseUrl(), "offline");
    app().FacebookLogout(recorder());
    EXPECT_EQ(statuses, std::vector<int>{-100});
    EXPECT_TRUE(social->isLoggedIn());
    EXPECT_EQ(stored().userId, guestId);
    EXPECT_EQ(stored().facebookId, fbId);
}

}  // namespace
}  // namespace q3d::test
