// The backend request protocol against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>

#include "app/AppManager.h"
#include "app/DailyRewardStore.h"
#include "app/KovaHttpRequest.h"
#include "platform/datetime.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/sociallogin.h"
#include "protocol/KovaProtocol.h"
#include "protocol/KovaResponse.h"
#include "protocol/LeaderBoard.h"
#include "storage/BackendCredentials.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "support/AppTest.h"

namespace q3d::test {
namespace {

// What a callback heard. Captured<> hears only the status, whatever the request code.
template <class T = void>
struct Captured {
    // Counts answers instead of flagging one, so a test can assert exactly one call and would
    // notice a callback that runs twice.
    int calls = 0;
    int status = 0;
    // Empty until the first callback, which is why value() and refusal() both return null for a
    // request that has not been answered yet.
    std::optional<KovaResult<T>> answer;
    CallBackDelegate<T> delegate() {
        // The lambda holds a pointer to this object, so a Captured must stay where it is and
        // outlive its request. Declare it before sending and wait for the answer before it goes
        // out of scope.
        return [this](const KovaResult<T>& r) {
            ++calls;
            status = r.status();
            // Keeps the result itself, because r is just a reference passed to the callback, while
            // the tests look at the value and the refusal after the callback has returned.
            answer = r;
        };
    }
    // The value the answer handed over, or null.
    const typename KovaResult<T>::Value* value() const requires(!std::is_void_v<T>) {
        return answer ? answer->value() : nullptr;
    }
    const KovaResponse* refusal() const { return answer ? answer->refusal() : nullptr; }
};

// Tests compare this list with the received names one by one, so a field that is added, dropped or
// moved in the form fails them. firstName belongs here because the profile made in SetUp has one;
// with a blank profile that field is left out.
const std::vector<std::string> kFormOrder = {"data",      "apiSubType",      "userId",        "firstName",
                                             "country",   "pushDeviceToken", "appVersion",    "os",
                                             "loginType", "emailId",         "fbAccessToken", "facebookId",
                                             "appId"};

class KovaRequestTest : public AppTest {
  protected:
    // The order matters: the base set-up comes first, then the backend, then the profile. Each
    // test therefore starts with a running server and a player whose userId the requests can
    // carry.
    void SetUp() override {
        AppTest::SetUp();
        startBackend();
        AppManager::instance().setupUserProfile();
    }
    AppManager& app() { return AppManager::instance(); }
    template <class T>
    bool answered(const Captured<T>& c) {
        // Waits for the call itself and not for a good status, so a failed request ends the wait
        // just as a successful one does. Wrap it in ASSERT_TRUE, since the checks that follow need
        // an answer.
        return pumpUntil([&] { return c.calls > 0; });
    }
};

TEST_F(KovaRequestTest, OfflineFailsBeforeTheConstructorReturnsAndSendsNothing) {
    // The address stays that of the running backend, so the "offline" setting is the sole reason
    // for the failure and a request sent by mistake would show up in the backend's count.
    configure(backend_->baseUrl(), "offline");
    Captured<std::vector<LeaderBoard>> c;
    app().getLeaderBoard("1", 10, c.delegate());
    // Nothing has been pumped yet, so a count of 1 proves that the callback ran inside
    // getLeaderBoard. Callers must be ready for an answer before the call returns.
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.status, Constants::Failure);
    EXPECT_EQ(c.value(), nullptr);
    EXPECT_EQ(http().pending(), 0u);
    EXPECT_EQ(backend_->count(), 0u);
}

TEST_F(KovaRequestTest, NoBackendAddressFailsLikeOffline) {
    // The reverse of the offline case: the network setting says online, and the empty address
    // alone must stop the request before it reaches the transport.
    configure("", "online");
    Captured<KovaResponse> c;
    app().removeMyData(c.delegate());
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.status, Constants::Failure);
    EXPECT_EQ(http().pending(), 0u);
}

TEST_F(KovaRequestTest, EveryRequestCodeSendsItsFormInOrderToItsManager) {
    struct Case {
        std::function<void()> send;
        std::string apiSubType;
        std::string path;
        std::string data;  // "" = not compared
    };
    // Each entry pairs a public AppManager call with what must arrive on the wire. The lambdas
    // capture by reference and run later in this same test body, one at a time.
    const std::vector<Case> cases = {
        {[&] { app().getLeaderBoard("7", 50, AppManager::EmptyMethod); }, "GetLeaderBoard", "/leaderBoardMgr",
         R"({"lbId":"7","lbType":50})"},
        {[&] { app().getOwnLeaderBoard("7", 10, AppManager::EmptyMethod); }, "GetOwnLeaderBoard",
         "/leaderBoardMgr", R"({"lbId":"7","lbType":10})"},
        {[&] { app().updateUserProfileToCloud(); }, "SaveUserProfile", "/userProfileMgr", ""},
        {[&] { app().getUserProfileByFBId(AppManager::EmptyMethod); }, "GetUserProfileByFBId",
         "/userProfileMgr", ""},
        {[&] { app().getFeaturesConfigFromCloud(true); }, "GetConfigs", "/configMgr", ""},
        {[&] { app().syncSystemInfoToCloud(); }, "updateUserDeviceInfo", "/analyticsMgr", ""},
        {[&] { app().removeMyData(AppManager::EmptyMethod); }, "RemoveMyData", "/userProfileMgr", "{}"},
        {[&] { app().getUserProfileByAppleId(AppManager::EmptyMethod); }, "GetUserProfileByAppleId",
         "/userProfileMgr", ""},
        {[&] { app().syncUserSession(); }, "saveUserSession", "/analyticsMgr", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apiSubType);
        // The backend's count grows over the whole loop, so each case waits for it to pass the
        // value noted here and not for a fixed number.
        const std::size_t before = backend_->count();
        c.send();
        ASSERT_TRUE(pumpUntil([&] { return backend_->count() > before; }));
        // The newest request belongs to this case because the previous one was drained at the end
        // of its own turn.
        const auto r = backend_->requests().back();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, c.path);
        // A fresh copy for each case, so the requestId appended for an analytics write does not
        // carry over to the next one. It is expected last, after appId.
        std::vector<std::string> names = kFormOrder;
        // A record's write carries its own id, so that sending it twice stores it once.
        if (c.path == "/analyticsMgr") names.push_back("requestId");
        EXPECT_EQ(r.names(), names);
        EXPECT_EQ(r.field("apiSubType"), c.apiSubType);
        EXPECT_EQ(r.field("appId"), "quillo");
        EXPECT_EQ(r.field("userId"), playerState().userProfile.userId);
        EXPECT_EQ(r.field("appVersion"), std::to_string(sessionState().AppVersionNumeric));
        EXPECT_EQ(r.field("os"), "android");
        if (!c.data.empty()) {
            EXPECT_EQ(r.field("data"), c.data);
        }
        // Lets the answer be handled before the next case sends, so that no late traffic is
        // counted as the next case's request.
        ASSERT_TRUE(drainHttp());
    }
}

TEST_F(KovaRequestTest, TheCredentialOfTheFirstSaveTravelsWithEveryLaterRequestAndIsNeverLogged) {
    const std::string userId = playerState().userProfile.userId;
    const std::string credential = "kc1.0123456789abcdef";
    Json echo = Json(playerState().userProfile);
    Json envelope = Json::parse(BackendDouble::envelope(dumpCompact(echo)));
    // The credential sits beside the envelope's own members and not inside data, so it is not part
    // of the echoed profile.
    envelope["credential"] = credential;
    backend_->script("SaveUserProfile", {dumpCompact(envelope)});
    app().updateUserProfileToCloud();
    // Waits for the stored credential, not just for the request to arrive: the backend sees the
    // request before the client has handled the answer. The look-up is by player id.
    ASSERT_TRUE(pumpUntil([&] { return BackendCredentials::of(userId) == credential; }));
    EXPECT_FALSE(backend_->requests().back().field("credential")) << "the first save has none to send";
    // The credential must also be in the preferences, under their own key, and not just in memory.
    EXPECT_NE(prefs().getString(PrefKeys::backendCredentials).find(credential), std::string::npos);

    app().getOwnLeaderBoard("1", 10, AppManager::EmptyMethod);
    app().syncUserSession();
    // Three requests are the save plus the two sent after it. The loop below skips the save, which
    // went out before there was a credential.
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 3; }));
    for (const auto& r : backend_->requests()) {
        if (r.field("apiSubType") != "SaveUserProfile") {
            EXPECT_EQ(r.field("credential"), credential);
        }
    }
    EXPECT_FALSE(logged(credential));
    // Checks the masking directly on the envelope as well, so the rule holds for the function and
    // not just for the lines this run happened to log.
    EXPECT_EQ(KovaHttpRequest::loggableBody(dumpCompact(envelope)).find(credential), std::string::npos);
}

TEST_F(KovaRequestTest, WritesForThePlayerWaitForTheFirstSavesCredential) {
    const std::string credential = "kc1.fedcba9876543210";
    Json envelope = Json::parse(BackendDouble::envelope(dumpCompact(Json(playerState().userProfile))));
    envelope["credential"] = credential;
    // The second member of the reply makes the backend hold its answer until release() is called,
    // which keeps the first save open while the other requests are made.
    backend_->script("SaveUserProfile", {dumpCompact(envelope), /*hang=*/true});
    app().updateUserProfileToCloud();
    app().syncUserSession();
    app().syncSystemInfoToCloud();
    app().getLeaderBoard("1", 10, AppManager::EmptyMethod);
    // Four requests were made, but two arrive: the save and the public board. The session and
    // device writes are still held on the client.
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 2; }));
    // Goes on pumping for 200 ms of real time. Checking at once would prove little, because a
    // write that was wrongly let through might simply not have arrived yet.
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    pumpUntil([&] { return std::chrono::steady_clock::now() > later; });
    EXPECT_EQ(backend_->requestsFor("saveUserSession").size(), 0u) << "held until the save answers";
    EXPECT_EQ(backend_->requestsFor("GetLeaderBoard").size(), 1u) << "a public board does not wait";
    backend_->release();
    // The released answer brings the credential and frees both held writes, so the count goes from
    // 2 to 4. Each must carry the credential, although it was unknown when they were made.
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 4; }));
    EXPECT_EQ(backend_->requestsFor("saveUserSession").at(0).field("credential"), credential);
    EXPECT_EQ(backend_->requestsFor("updateUserDeviceInfo").at(0).field("credential"), credential);
}

TEST_F(KovaRequestTest, AHeldWriteForAPlayerALinkReplacedIsNotSentUnderTheNewOne) {
    // The save is answered without a credential and only after release(), which leaves time to
    // change the player while the write is waiting.
    backend_->script("SaveUserProfile", {BackendDouble::envelope("null"), /*hang=*/true});
    app().updateUserProfileToCloud();
    Captured<KovaResponse> held;
    // Built directly and not through syncUserSession(), because this test needs a callback to
    // learn what became of the held write.
    const KovaHttpRequest sent(held.delegate(), Constants::saveUserSession, Constants::analyticsMgr,
                               "saveUserSession", std::string("{}"));
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    // Changes the current player while the write still waits for the old one. Sending it now would
    // put the old player's record under the new id.
    writePlayerState().userProfile.userId = "the-account-a-link-took-over";
    backend_->release();
    ASSERT_TRUE(answered(held));
    // The held write is failed and not silently dropped, so its caller still gets an answer, and
    // the backend never sees the request.
    EXPECT_EQ(held.status, Constants::Failure);
    EXPECT_TRUE(backend_->requestsFor("saveUserSession").empty());
}

// Another device deleted this player, or the player was banned: this one forgets them and
// blocks from its next start; any other refusal changes nothing here.
TEST_F(KovaRequestTest, ARefusalForAClosedPlayerWipesTheDeviceAndBlocksIt) {
    // Builds envelopes that differ in errorCode alone. Status and HTTP status stay the same, so
    // any difference in behaviour must come from the code.
    const auto refusal = [](int errorCode) {
        return R"({"status":-100,"statusMsg":"FAILED","errorCode":)" + std::to_string(errorCode) +
               R"(,"errorMsg":"","http_status":200,"data":null})";
    };
    // The ordinary refusals run before the closing one, because that one wipes the very state this
    // loop expects to find untouched.
    for (const int errorCode : {403, 400}) {
        backend_->script("SaveUserProfile", {refusal(errorCode)});
        Captured<UserProfile> c;
        const KovaHttpRequest sent(c.delegate(), Constants::SaveUserProfile, Constants::userProfileMgr,
                                   "SaveUserProfile", dumpCompact(Json(playerState().userProfile)));
        ASSERT_TRUE(answered(c));
        EXPECT_EQ(c.status, Constants::Failure) << errorCode;
        ASSERT_NE(c.refusal(), nullptr) << "the backend's word reaches the caller";
        EXPECT_EQ(c.refusal()->errorCode, errorCode);
        EXPECT_FALSE(prefs().hasKey(PrefKeys::isDataRemoved)) << errorCode;
    }
    // Same request and same failed status as above, but this code also sets the removal mark and
    // deletes the stored profile.
    backend_->script("SaveUserProfile", {refusal(KovaProtocol::ClosedPlayer)});
    Captured<UserProfile> closed;
    const KovaHttpRequest sent(closed.delegate(), Constants::SaveUserProfile, Constants::userProfileMgr,
                               "SaveUserProfile", dumpCompact(Json(playerState().userProfile)));
    ASSERT_TRUE(answered(closed));
    EXPECT_EQ(closed.status, Constants::Failure);
    EXPECT_EQ(prefs().getString(PrefKeys::isDataRemoved), "yes");
    EXPECT_FALSE(DatabaseManager::instance().GetUserProfile().row) << "the local profile is gone";
}

TEST_F(KovaRequestTest, ARequestWithoutDataStillSendsAnEmptyDataField) {
    app().getUserProfileByFBId(AppManager::EmptyMethod);
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    // The field is optional in the double, so comparing with "" demands that it is present and
    // empty; a missing field would fail.
    EXPECT_EQ(backend_->requests()[0].field("data"), "");
}

TEST_F(KovaRequestTest, GetConfigsSendsTheRefreshCursorAndTheDailyRewardSwitch) {
    app().getFeaturesConfigFromCloud(false);
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    // The switch travels as the quoted text "False" with a capital letter, not as a JSON boolean,
    // and updatedAt comes first. The whole string is compared, so both details count.
    EXPECT_EQ(backend_->requests()[0].field("data"),
              R"({"updatedAt":"2001-01-01 00:00:00","onlyDR":"False"})");
}

TEST_F(KovaRequestTest, WithoutAProfileTheIdentityFieldsReadNA) {
    // Blanks the profile after SetUp made one, so the request has to fall back on its
    // placeholders.
    writePlayerState().userProfile = UserProfile{};
    app().getUserProfileByFBId(AppManager::EmptyMethod);
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    const auto r = backend_->requests()[0];
    EXPECT_EQ(r.field("userId"), "NA");
    EXPECT_EQ(r.field("country"), "NA");
    EXPECT_EQ(r.field("pushDeviceToken"), "NA");
    // firstName is the exception: it is left out of the form, while the other identity fields are
    // sent as "NA".
    EXPECT_FALSE(r.field("firstName").has_value());
}

TEST_F(KovaRequestTest, WithoutSocialLoginTheLoginFieldsComeFromTheProfile) {
    writePlayerState().userProfile.loginType = "APPLE";
    writePlayerState().userProfile.emailId = "apple-user-1";
    app().getUserProfileByFBId(AppManager::EmptyMethod);
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    const auto r = backend_->requests()[0];
    EXPECT_EQ(r.field("loginType"), "APPLE");
    EXPECT_EQ(r.field("emailId"), "apple-user-1");
    // The Facebook fields are sent empty and not as "NA", so the form keeps them even for a player
    // who signed in another way.
    EXPECT_EQ(r.field("fbAccessToken"), "");
    EXPECT_EQ(r.field("facebookId"), "");
}

TEST_F(KovaRequestTest, TheLiveLoginTokenTravelsButNeverReachesTheLogOrTheDatabase) {
    const std::string token = "EAAB-secret-token-123";
    // With a live session the login fields come from it and not from the profile: loginType reads
    // "FB" and emailId is sent empty.
    socialLogin().setSession("100200300400500", token);
    // The backend echoes the profile it received, token included.
    backend_->scriptEnvelope("SaveUserProfile",
                             R"({"userId":"x","fbAccessToken":")" + token + R"(","currency":9})");
    app().updateUserProfileToCloud();
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    ASSERT_TRUE(drainHttp());
    const auto r = backend_->requests()[0];
    EXPECT_EQ(r.field("loginType"), "FB");
    EXPECT_EQ(r.field("fbAccessToken"), token);
    EXPECT_EQ(r.field("facebookId"), "100200300400500");
    EXPECT_EQ(r.field("emailId"), "");
    // The token goes out twice, as its own form field and inside the profile JSON in data, so
    // masking just one of them in the log would not be enough.
    EXPECT_NE(r.field("data")->find(token), std::string::npos);
    // Proves that the answer was logged at all. Without this line the next check would also pass
    // on an empty log.
    EXPECT_TRUE(logged("Kova Server Response: 1061 :"));
    EXPECT_EQ(allLogText().find(token), std::string::npos);
    EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->fbAccessToken, "");
}

TEST_F(KovaRequestTest, TheLoggedAnswerBodyIsBounded) {
    // 20,000 spaces between brackets make a very long body that still parses as an empty list, so
    // the test can ask for a shortened log line and a successful answer at once.
    backend_->scriptEnvelope("GetLeaderBoard", "[" + std::string(20000, ' ') + "]");
    Captured<std::vector<LeaderBoard>> c;
    app().getLeaderBoard("1", 10, c.delegate());
    ASSERT_TRUE(answered(c));
    for (const auto& line : lines_) {
        if (line.rfind("Kova Server Response:", 0) == 0) {
            // The extra 100 characters leave room for the prefix in front of the body.
            EXPECT_LT(line.size(), KovaHttpRequest::LoggedBodyLimit + 100);
        }
    }
    EXPECT_EQ(c.status, Constants::Success);
}

struct BrokenAnswer {
    const char* name;
    BackendDouble::Reply reply;
    int status;
};

class BrokenAnswerTest : public KovaRequestTest, public ::testing::WithParamInterface<BrokenAnswer> {};

TEST_P(BrokenAnswerTest, ReachesTheCallbackWithItsStatusAndNoResult) {
    // Shortens the wait for the hanging case, whose answer is never released: the timeout alone
    // must end it.
    KovaHttpRequest::TimeoutSeconds = 0.5;
    backend_->script("GetLeaderBoard", GetParam().reply);
    Captured<std::vector<LeaderBoard>> c;
    app().getLeaderBoard("1", 10, c.delegate());
    ASSERT_TRUE(answered(c));
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.status, GetParam().status);
    // Holds for the Success rows too. There the status means that nothing was found, so a caller
    // must check the value before using it.
    EXPECT_EQ(c.value(), nullptr);
}

// Each reply is a body, then whether it hangs, then the HTTP status. With no error status, a
// refusal, an empty body and null read as Success, while a body that cannot be read fails. A
// status of 100.7 must not be cut down to 100, and 1e300 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, BrokenAnswerTest,
    ::testing::Values(
        BrokenAnswer{"refusedByBackend", {BackendDouble::envelope("[]", -100)}, Constants::Success},
        BrokenAnswer{"notJson", {"<html>oops</html>"}, Constants::Failure},
        BrokenAnswer{"emptyBody", {""}, Constants::Success},
        BrokenAnswer{"jsonNull", {"null"}, Constants::Success},
        // A record where the list belongs (an odd row alone is read as far as it goes).
        BrokenAnswer{
            "wrongRecordShape", {BackendDouble::envelope(R"({"rank":"first"})")}, Constants::Failure},
        BrokenAnswer{"hangPastTimeout", {"", true}, Constants::Failure},
        // Without a good envelope only a 2xx answer reads as "nothing found".
        BrokenAnswer{
            "serverErrorRefusal", {BackendDouble::envelope("[]", -100), false, 500}, Constants::Failure},
        BrokenAnswer{"serverErrorNotJson", {"<html>500</html>", false, 500}, Constants::Failure},
        BrokenAnswer{"serverErrorEmpty", {"", false, 503}, Constants::Failure},
        BrokenAnswer{"serverErrorEmpty500", {"", false, 500}, Constants::Failure},
        BrokenAnswer{"serverErrorNull", {"null", false, 500}, Constants::Failure},
        BrokenAnswer{"redirectEmpty", {"", false, 302}, Constants::Failure},
        BrokenAnswer{"fractionalStatus", {R"({"status":100.7,"data":[]})"}, Constants::Failure},
        BrokenAnswer{"hugeStatus", {R"({"status":1e300,"data":[]})"}, Constants::Failure},
        BrokenAnswer{
            "nestedTooDeep", {std::string(300000, '[') + std::string(300000, ']')}, Constants::Failure}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(KovaRequestTest, AServerErrorWithAGoodEnvelopeIsHandledAsItsEnvelopeSays) {
    // HTTP 500 around an envelope that reports success: the envelope decides, so the row is handed
    // over and no transport error is logged.
    backend_->script(
        "GetOwnLeaderBoard",
        {BackendDouble::envelope(R"([{"userId":"a","rank":1},{"userId":"me","rank":7}])"), false, 500});
    Captured<LeaderBoard> c;
    app().getOwnLeaderBoard("1", 10, c.delegate());
    ASSERT_TRUE(answered(c));
    EXPECT_EQ(c.status, Constants::Success);
    ASSERT_NE(c.value(), nullptr);
    // The list holds two rows and the second is handed over: the player's own row is the last one.
    EXPECT_EQ(c.value()->userId, "me");
    EXPECT_FALSE(logged("Request Finished with Error!"));
}

TEST_F(KovaRequestTest, ARefusedAccountLookUpIsAFailureNotAnEmptyAnswer) {
    for (const char* code : {"GetUserProfileByFBId", "GetUserProfileByAppleId"}) {
        SCOPED_TRACE(code);
        // The same refusal that a leader board reports as Success without a value. For a look-up
        // it must be Failure, so that the caller can tell a refusal from an account that does not
        // exist.
        backend_->scriptEnvelope(code, "null", -100);
        Captured<UserProfile> c;
        if (std::string(code) == "GetUserProfileByFBId")
            app().getUserProfileByFBId(c.delegate());
        else
            app().getUserProfileByAppleId(c.delegate());
        ASSERT_TRUE(answered(c));
        EXPECT_EQ(c.status, Constants::Failure);
        EXPECT_EQ(c.value(), nullptr);
    }
    EXPECT_TRUE(logged("The backend refused the account look-up: "));
}

TEST_F(KovaRequestTest, ABackendRefusalIsLoggedAsUndeserializable) {
    backend_->scriptEnvelope("GetLeaderBoard", "[]", -100);
    Captured<std::vector<LeaderBoard>> c;
    app().getLeaderBoard("1", 10, c.delegate());
    ASSERT_TRUE(answered(c));
    // A refused board answers its caller with Success, so this log line is what shows that the
    // backend said no.
    EXPECT_TRUE(logged("Unable to DeserializeObject to ServerResponse Object:"));
}

TEST_F(KovaRequestTest, ARefusedConnectionFailsAndIsLogged) {
    // Unlike the offline cases, the request really goes to the transport here and fails there, so
    // the answer has to be waited for and the error is logged.
    configure(BackendDouble::refusedUrl(), "online");
    Captured<std::vector<LeaderBoard>> c;
    app().getLeaderBoard("1", 10, c.delegate());
    ASSERT_TRUE(answered(c));
    EXPECT_EQ(c.status, Constants::Failure);
    EXPECT_TRUE(logged("Request Finished with Error! "));
}

TEST_F(KovaRequestTest, LeaderBoardListsAndTheOwnRow) {
    const std::string rows =
        R"([{"userId":"a","rank":1,"score":"90"},{"userId":"b","rank":2},{"userId":"me","rank":3}])";
    backend_->scriptEnvelope("GetLeaderBoard", rows);
    backend_->scriptEnvelope("GetOwnLeaderBoard", rows);
    // Replies scripted for one code are used in turn: the first own-board request gets the three
    // rows, the second this empty list.
    backend_->scriptEnvelope("GetOwnLeaderBoard", "[]");
    Captured<std::vector<LeaderBoard>> list;
    Captured<LeaderBoard> own, none;
    app().getLeaderBoard("1", 10, list.delegate());
    app().getOwnLeaderBoard("1", 10, own.delegate());
    ASSERT_TRUE(answered(list));
    ASSERT_TRUE(answered(own));
    // Sent only after the first own-board request was answered, which ties the empty list to this
    // one.
    app().getOwnLeaderBoard("1", 10, none.delegate());
    ASSERT_TRUE(answered(none));

    ASSERT_NE(list.value(), nullptr);
    const std::vector<LeaderBoard>& entries = *list.value();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].score, "90");
    EXPECT_EQ(own.value()->userId, "me");
    EXPECT_EQ(none.status, Constants::Success);
    EXPECT_EQ(none.value(), nullptr);
}

TEST_F(KovaRequestTest, ConfigurationAnswerStoresRowsServerClockAndDailyRewardMonths) {
    // Goes into tag1 as a nested object and not as quoted text, so the client must turn it into
    // text before it can store and read the month.
    const std::string month = R"({"DailyReward":[{"id":501,"itemQty":3,"itemOrder":1}]})";
    // The 201599 row has the same year and month tags as the 201600 row. Were it taken for a month
    // as well, it would land on the same March, so its type alone must rule it out.
    const std::string rows = R"([
      {"type":-1,"title":"clock","status":100,"tag1":"2024-03-01 10:00:00"},
      {"type":900,"title":"tags","status":100,"tag1":{"a":1},"tag2":5,"tag3":[1,2],"tag4":null,"tag5":true},
      {"type":201599,"title":"not a month","status":100,"tag1":"x","tag3":"2024","tag4":"3"},
      {"type":201600,"title":"March","status":100,"tag1":)" +
                             month + R"(,"tag2":"Claim!","tag3":"2024","tag4":"3"}
    ])";
    backend_->scriptEnvelope("GetConfigs", rows);
    Captured<KovaResponse> c;
    // NOLINTNEXTLINE(bugprone-unused-raii): a request lives on in the transport until its answer
    KovaHttpRequest(c.delegate(), Constants::GetConfigs, "configMgr", "GetConfigs", std::string("{}"));
    ASSERT_TRUE(answered(c));
    ASSERT_EQ(c.status, Constants::Success);
    ASSERT_NE(c.value(), nullptr);
    EXPECT_EQ(c.value()->status, 100);
    EXPECT_TRUE(logged("Features Configs Are: "));

    const std::string stored = prefs().getString(PrefKeys::ServerDateTime);
    ASSERT_FALSE(stored.empty());
    EXPECT_GT(std::stoll(stored), 0);
    // The server clock comes from tag1 of the row with type -1. It is kept both in the session
    // and, as a positive number in text form, in the preferences.
    EXPECT_EQ(sessionState().ServerDateTime.toString(), "2024-03-01 10:00:00");

    const auto tags = DatabaseManager::instance().GetFeaturesConfig(900);
    ASSERT_TRUE(tags);
    // Tags are stored as text whatever their JSON type: {"a":1} becomes compact JSON, 5 becomes
    // "5", null becomes an empty string and true becomes "True" with a capital.
    EXPECT_EQ(tags->tag1, R"({"a":1})");
    EXPECT_EQ(tags->tag2, "5");
    EXPECT_EQ(tags->tag3, "[1,2]");
    EXPECT_EQ(tags->tag4, "");
    EXPECT_EQ(tags->tag5, "True");

    const auto reward = DailyRewardStore::GetDailyRewardById(501);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->monthText, "March");
    std::vector<DailyRewardDef> march;
    ASSERT_TRUE(DailyRewardStore::GetDailyRewardForMonth(2024, 3, march));
    EXPECT_EQ(march.size(), 1u);  // the 201599 row is not a month
}

TEST_F(KovaRequestTest, AnAcceptedDeviceDescriptionIsSentOncePerInstallation) {
    app().syncSystemInfoToCloud();
    ASSERT_TRUE(pumpUntil([&] { return backend_->count() == 1; }));
    // The mark is set when the answer is handled, not when the request arrives, so the exchange
    // has to finish before the preference is read.
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(prefs().getString(PrefKeys::isDeviceInfoSynced), "yes");
    const std::vector<std::string> members = {"operatingSystem",
                                              "deviceModel",
                                              "deviceType",
                                              "deviceUniqueIdentifier",
                                              "operatingSystemFamily",
                                              "processorCount",
                                              "processorFrequency",
                                              "processorType",
                                              "systemMemorySize",
                                              "graphicsDeviceType",
                                              "graphicsDeviceVendor",
                                              "graphicsMemorySize",
                                              "supportsVibration",
                                              "supportsLocationService",
                                              "supportsAccelerometer",
                                              "supportsMotionVectors",
                                              "supportsGyroscope"};
    // The plain nlohmann::json type sorts its keys, which would hide the order sent; ordered_json
    // keeps it. Each value must be a string, numbers and switches included.
    const auto ordered = nlohmann::ordered_json::parse(*backend_->requests()[0].field("data"));
    std::vector<std::string> names;
    for (const auto& [k, v] : ordered.items()) {
        names.push_back(k);
        EXPECT_TRUE(v.is_string()) << k;
    }
    EXPECT_EQ(names, members);
    app().syncSystemInfoToCloud();
    // Nothing is pumped after the second call, so an empty transport shows that the stored mark
    // stopped the request before it was queued.
    EXPECT_EQ(http().pending(), 0u);
}

TEST_F(KovaRequestTest, ConfirmedDataRemovalCleansTheLocalDatabase) {
    backend_->scriptEnvelope("RemoveMyData", "null");
    Captured<KovaResponse> c;
    app().removeMyData(c.delegate());
    ASSERT_TRUE(answered(c));
    EXPECT_EQ(c.status, Constants::Success);
    // The data is null, yet a value is handed over: for this request the value is the envelope
    // itself, with its status of 100.
    ASSERT_NE(c.value(), nullptr);
    EXPECT_EQ(c.value()->status, 100);
    EXPECT_EQ(prefs().getString(PrefKeys::isDataRemoved), "yes");
    // The table itself must be gone, not just its row, so later code cannot count on querying it.
    EXPECT_FALSE(DatabaseManager::instance().dbConn().tableExists("UserProfile"));
}

// A write the backend did not carry out fails, whatever the body says, and changes nothing here:
// the device description stays unsent and the data stays on the device.
TEST_F(KovaRequestTest, AWriteThatIsRefusedOrUnansweredFailsAndMarksNothingDone) {
    // The first entry has to remain the one refusal envelope, because the refusal check below
    // recognises it by its place in the array.
    const BackendDouble::Reply replies[] = {
        {BackendDouble::envelope("null", -100)},
        {""},
        {"null"},
        {"", false, 500},
        {"", false, 503},
        {"", false, 302},
    };
    // Iterates by reference, since the loop compares the address of reply with that of replies[0];
    // a copy would never match.
    for (const BackendDouble::Reply& reply : replies) {
        SCOPED_TRACE(reply.body + " HTTP " + std::to_string(reply.httpStatus));
        for (const char* code :
             {"SaveUserProfile", "updateUserDeviceInfo", "RemoveMyData", "saveUserSession"}) {
            SCOPED_TRACE(code);
            backend_->script(code, reply);
            Captured<> c;
            // NOLINTNEXTLINE(bugprone-unused-raii): a request lives on in the transport until its answer
            KovaHttpRequest(c.delegate(), *Constants::requestCode(code),
                            Constants::managerOf(*Constants::requestCode(code)), code, std::string("{}"));
            ASSERT_TRUE(answered(c));
            EXPECT_EQ(c.status, Constants::Failure);
            // Only an envelope that says no is a refusal; a lost or empty answer is not.
            EXPECT_EQ(c.refusal() != nullptr, &reply == &replies[0]);
        }
        EXPECT_FALSE(prefs().hasKey(PrefKeys::isDeviceInfoSynced));
        EXPECT_FALSE(prefs().hasKey(PrefKeys::isDataRemoved));
        EXPECT_TRUE(DatabaseManager::instance().dbConn().tableExists("UserProfile"));
    }
}

// A callback that asks a request code for a value of another type is a caller's bug: a debug
// build stops with the reason, a release build tells the status without a value.
TEST_F(KovaRequestTest, ACallbackOfAnotherValueTypeIsACallersBug) {
    // The scripted rows are correct for a leader board, so the mismatch lies purely in the
    // callback's type, which asks for a UserProfile.
    backend_->scriptEnvelope("GetLeaderBoard", R"([{"userId":"a","rank":1}])");
    Captured<UserProfile> c;
    // Wrapped in a lambda so that the same steps can run directly in a release build and inside
    // the death test in a debug build.
    const auto ask = [&] {
        const KovaHttpRequest sent(c.delegate(), Constants::GetLeaderBoard, Constants::leaderBoardMgr,
                                   "GetLeaderBoard", std::string("{}"));
        ASSERT_TRUE(answered(c));
    };
#ifdef NDEBUG
    ask();
    EXPECT_EQ(c.status, Constants::Success);
    EXPECT_EQ(c.value(), nullptr);
#else
    // This style runs the test again in a new process, where the backend's thread is started
    // properly; a plain fork would not carry that thread over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the backend double runs on its own thread
    EXPECT_DEATH(ask(), "the callback's result type is not the one its request code hands over");
#endif
}

TEST_F(KovaRequestTest, TheProfileEchoIsHandedOverButTheLocalProfileWins) {
    // Noted before the echo arrives, so the checks can show that 999 reaches the callback while
    // the session and the stored row keep the local amount.
    const int currency = playerState().userProfile.currency;
    backend_->scriptEnvelope("SaveUserProfile", R"({"userId":"echo","currency":999})");
    Captured<UserProfile> c;
    // NOLINTNEXTLINE(bugprone-unused-raii): a request lives on in the transport until its answer
    KovaHttpRequest(c.delegate(), Constants::SaveUserProfile, "userProfileMgr", "SaveUserProfile",
                    std::string("{}"));
    ASSERT_TRUE(answered(c));
    ASSERT_NE(c.value(), nullptr);
    EXPECT_EQ(c.value()->currency, 999);
    EXPECT_EQ(playerState().userProfile.currency, currency);
    EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->currency, currency);
}

}  // namespace
}  // namespace q3d::test
