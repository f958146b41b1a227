/*
 * Follows a Sign in with Apple from the request to the saved profile, and the later check that the
 * Apple credential is still good. linkAppleAccount starts a sign-in on the apple double, the test
 * answers it, the app looks the Apple id up at the backend double, and the outcome reaches the
 * recorder as 100 or -100. The lookup decides the rest: an empty list links the present profile,
 * another user's account replaces it, and the same user's account leaves the local copy. The watch
 * tests instead save a linked profile first and let two seconds pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppleSigninManager.h"
#include "app/linking/LinkingFixture.h"
#include "platform/config.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "platform/sim/AppleSignInService.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"

namespace q3d::test {
namespace {

// A full credential whose parts go different ways: the user id is saved in the profile's emailId,
// the name becomes firstName, and the identity token goes out with the lookup. The mail address,
// the token and the authorization code must not turn up in the log.
AppleCredential credential(const std::string& name = "Ann Lee") {
    AppleCredential c;
    c.userId = "001234.apple-user.0567";
    c.fullName = name;
    c.email = "ann@privaterelay.example";
    c.realUser = true;
    c.identityToken = "eyJ-identity-token";
    c.authorizationCode = "c0de-authorization";
    return c;
}

class AppleLinkTest : public LinkingTest {
  protected:
    void SetUp() override {
        LinkingTest::SetUp();
        engine().createObject("AppleSigninManager").addComponent<AppleSigninManager>();
    }
    // Runs a whole sign-in up to the lookup. The backend's reply is set first, since succeed()
    // leads straight on to the request. The ASSERT leaves only this helper when it fails, not the
    // test that called it, so callers still wait on reported() before they look at the result.
    void signIn(const std::string& accountsJson, const AppleCredential& c = credential()) {
        backend->scriptEnvelope("GetUserProfileByAppleId", accountsJson);
        app().linkAppleAccount(recorder());
        ASSERT_TRUE(apple->loginPending());
        apple->succeed(c);
    }
};

TEST_F(AppleLinkTest, WithoutAnIdentityProviderSignInIsNotOfferedAndFails) {
    // The fixture's double is replaced by the simulated service, which offers a sign-in only when
    // a service URL is configured.
    setAppleSignIn(std::make_unique<sim::AppleSignInService>());
    EXPECT_FALSE(AppleSigninManager::isAppleLoginSupported());
    app().linkAppleAccount(recorder());
    // The failure is already there when the call returns, so nothing is pumped.
    EXPECT_EQ(statuses, std::vector<int>{-100});
    EXPECT_EQ(stored().loginType, "NA");

    AppConfig c = config();
    // Only the presence of a URL matters here: support is asked for and no sign-in is started. The
    // configuration is global, so the URL is emptied again below.
    c.appleSignIn.serviceUrl = "http://127.0.0.1:9/";
    setConfig(c);
    EXPECT_TRUE(AppleSigninManager::isAppleLoginSupported()) << "offered where a provider signs in";
    c.appleSignIn.serviceUrl.clear();
    setConfig(c);
}

TEST_F(AppleLinkTest, ANewAppleUserKeepsTheProfileWithTheAppleIdentity) {
    signIn("[]");
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    const UserProfile p = stored();
    EXPECT_EQ(p.userId, guestId);
    // emailId holds the Apple user id, not the mail address. The lookup sends it under the same
    // name, and the credential check uses it later.
    EXPECT_EQ(p.emailId, "001234.apple-user.0567");
    EXPECT_EQ(p.loginType, "APPLE");
    EXPECT_EQ(p.firstName, "Ann Lee");
    EXPECT_EQ(p.facebookId, "");
    EXPECT_EQ(playerState().fbLoginProgressPercentage, 100);
    const auto lookup = backend->requestsFor("GetUserProfileByAppleId");
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ(lookup[0].field("emailId"), "001234.apple-user.0567");
    EXPECT_EQ(lookup[0].field("loginType"), "APPLE");
    EXPECT_EQ(lookup[0].field("appleIdentityToken"), "eyJ-identity-token") << "the sign-in proves the id";
    EXPECT_EQ(engineEvents->events, std::vector<std::string>{"Apple_Login"}) << "also queued for analytics";
    ASSERT_EQ(installs->events.size(), 1u);
    EXPECT_EQ(installs->events[0].second.at("af_login"), "Apple");
    EXPECT_TRUE(logged("New Apple User:" + guestId));
    const std::string log = allLogText();
    for (const char* secret : {"eyJ-identity-token", "c0de-authorization", "ann@privaterelay.example"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(AppleLinkTest, ACredentialWithoutANameKeepsTheProfilesName) {
    signIn("[]", credential(""));
    ASSERT_TRUE(reported());
    // An empty name does not overwrite firstName, while the login type is still changed.
    EXPECT_EQ(stored().firstName, guestName);
    EXPECT_EQ(stored().loginType, "APPLE");
}

TEST_F(AppleLinkTest, AnAccountOfAnotherUserIdIsTakenOverWithTheChestsReset) {
    // A value other than zero is stored first, so that the reset shows. Reading it back with -1 as
    // the default tells a stored 0 from a key that was removed.
    prefs().setInt(PrefKeys::starChest, 9);
    signIn(R"([{"userId":"apple-account","curLevel":21,"currency":80}])");
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    // A single row means the guest's row was replaced and not left beside the account's.
    EXPECT_EQ(storedRows(), 1);
    const UserProfile p = stored();
    EXPECT_EQ(p.userId, "apple-account");
    EXPECT_EQ(p.curLevel, 21);
    EXPECT_EQ(p.loginType, "APPLE");
    EXPECT_EQ(p.emailId, "001234.apple-user.0567");
    // The level chest starts from the account's level, 21, while the star chest starts from zero.
    EXPECT_EQ(prefs().getInt(PrefKeys::levelChest, 0), 21);
    EXPECT_EQ(prefs().getInt(PrefKeys::starChest, -1), 0);
    EXPECT_EQ(events->userId, "apple-account");
    EXPECT_TRUE(logged("AppleSignIn:Calling Sync user details"));
}

TEST_F(AppleLinkTest, TheDevicesOwnAccountKeepsTheLocalCopy) {
    // Locally the player is on level 6 and the backend says 2. As the user ids match, the local 6
    // has to win, both in the profile and in the level chest.
    writePlayerState().userProfile.curLevel = 6;
    app().updateUserProfile(playerState().userProfile, false);
    signIn(R"([{"userId":")" + guestId + R"(","curLevel":2}])");
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{100});
    EXPECT_EQ(stored().curLevel, 6);
    EXPECT_EQ(prefs().getInt(PrefKeys::levelChest, 0), 6);
    EXPECT_TRUE(logged("AppleSignIn:Same user ids"));
}

TEST_F(AppleLinkTest, AFailedSignInReportsOnceAndLeavesTheProfile) {
    app().linkAppleAccount(recorder());
    apple->fail("Canceled", "The player closed the sheet");
    EXPECT_EQ(statuses, std::vector<int>{-100});
    EXPECT_TRUE(logged("AppleLogin: Sign in with Apple failed Canceled The player closed the sheet"));
    EXPECT_EQ(stored().loginType, "NA");
    EXPECT_FALSE(AppleSigninManager::instance()->callBack) << "the pending callback is used once";
}

TEST_F(AppleLinkTest, AFailedLookupReportsAFailure) {
    // The lookup is answered, but its envelope carries the status -100. That must not be read as
    // having no account, which would link the guest.
    backend->scriptEnvelope("GetUserProfileByAppleId", "null", -100);
    app().linkAppleAccount(recorder());
    apple->succeed(credential());
    ASSERT_TRUE(reported());
    EXPECT_EQ(statuses, std::vector<int>{-100});
    EXPECT_EQ(stored().userId, guestId);
}

// One answer to the credential check: name becomes part of the test's name, stillLinked says
// whether the login survives, and line is the end of the log message.
struct WatchCase {
    const char* name;
    AppleCredentialState state;
    bool stillLinked;
    const char* line;
};

class AppleWatchTest : public AppleLinkTest, public ::testing::WithParamInterface<WatchCase> {
  protected:
    // Makes the saved profile an Apple login before any time passes, so the check finds it. The id
    // in emailId is the one that is asked about.
    void SetUp() override {
        AppleLinkTest::SetUp();
        writePlayerState().userProfile.loginType = "APPLE";
        writePlayerState().userProfile.emailId = "001234.apple-user.0567";
        app().updateUserProfile(playerState().userProfile, false);
    }
};

TEST_P(AppleWatchTest, TwoSecondsAfterStartTheCredentialIsChecked) {
    // The two steps stand on either side of the two seconds: nothing is asked at 1.9, and one
    // query has gone out by 2.1.
    advance(1.9);
    EXPECT_TRUE(apple->stateQueries.empty());
    advance(0.2);
    ASSERT_EQ(apple->stateQueries, std::vector<std::string>{"001234.apple-user.0567"});
    apple->answerState(GetParam().state);
    // Revoked and NotFound unlink alike, emptying emailId and setting the type to NA; Authorized
    // changes neither.
    EXPECT_EQ(stored().loginType, GetParam().stillLinked ? "APPLE" : "NA");
    EXPECT_EQ(stored().emailId, GetParam().stillLinked ? "001234.apple-user.0567" : "");
    EXPECT_TRUE(logged(std::string("AppleLogin: ") + GetParam().line));
}

// The last argument takes each test's name from its case. GoogleTest accepts only letters, digits
// and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    States, AppleWatchTest,
    ::testing::Values(WatchCase{"revoked", AppleCredentialState::Revoked, false, "id is Revoked"},
                      WatchCase{"notFound", AppleCredentialState::NotFound, false, "id is NotFound"},
                      WatchCase{"authorized", AppleCredentialState::Authorized, true, "id is Authorized"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AppleLinkTest, ARevocationNoticeUnlinksAndAFacebookLoginKeepsItsType) {
    writePlayerState().userProfile.loginType = "APPLE";
    writePlayerState().userProfile.emailId = "001234.apple-user.0567";
    app().updateUserProfile(playerState().userProfile, false);
    // The time has to pass first, because the assertion on the next line needs the revocation
    // watch to be in place.
    advance(2.1);
    ASSERT_TRUE(apple->revocationWatched());
    // With a Facebook session open, the notice removes only the Apple id. Without one, the login
    // type would fall back to NA, as a revoked answer does above.
    social->setSession(fbId, token);
    apple->revoke();
    EXPECT_EQ(stored().loginType, "APPLE") << "a Facebook login keeps the type";
    EXPECT_EQ(stored().emailId, "");
    EXPECT_TRUE(logged("AppleLogin: Received revoked callback"));
}

TEST_F(AppleLinkTest, AQueryErrorIsLoggedAndChangesNothing) {
    writePlayerState().userProfile.loginType = "APPLE";
    writePlayerState().userProfile.emailId = "001234.apple-user.0567";
    app().updateUserProfile(playerState().userProfile, false);
    advance(2.1);
    // An error says nothing about the credential, so it is not treated as a revocation and the
    // player stays linked.
    apple->failState("keychain locked");
    EXPECT_TRUE(logged("AppleLogin: Error while trying to get credential state keychain locked"));
    EXPECT_EQ(stored().loginType, "APPLE");
}

TEST_F(AppleLinkTest, AGuestProfileIsNotChecked) {
    advance(2.1);
    // The log line shows that the start-up step did run, so the empty query list means it was
    // skipped for a guest and not that it came too early.
    EXPECT_TRUE(logged("AppleLogin: init called"));
    EXPECT_TRUE(apple->stateQueries.empty());
}

}  // namespace
}  // namespace q3d::test
