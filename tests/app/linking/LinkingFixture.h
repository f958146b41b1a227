#pragma once
// Account-linking tests: the application core against a backend double, the scripted
// identity services, recording analytics, a stored guest profile, and the flows' callback
// recorded. Each step of a login is answered by the test.
#include <string>
#include <vector>

#include "app/AppManager.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/crashreport.h"
#include "platform/json.h"
#include "platform/sociallogin.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "support/AppTest.h"
#include "support/IdentityDoubles.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {

class LinkingTest : public AppTest {
  public:
    // Open to the table-driven tests' steps.
    using AppTest::configure;
    using AppTest::pumpUntil;

    void SetUp() override {
        AppTest::SetUp();
        backend = &startBackend();
        social = &installDouble<ScriptedSocialLogin>(setSocialLogin);
        apple = &installDouble<ScriptedAppleSignIn>(setAppleSignIn);
        events = &installDouble<RecordingAnalytics>(setAnalytics);
        engineEvents = &installDouble<RecordingEngineAnalytics>(setEngineAnalytics);
        installs = &installDouble<RecordingAttribution>(setAttribution);
        crashes = &installDouble<RecordingCrashReporter>(setCrashReporter);
        app().setupUserProfile();
        guestId = playerState().userProfile.userId;
        guestName = playerState().userProfile.firstName;
    }

    static AppManager& app() { return AppManager::instance(); }
    StatusCallBackDelegate recorder() {
        return [this](int status) { statuses.push_back(status); };
    }
    bool reported() {
        return pumpUntil([this] { return !statuses.empty(); });
    }
    static UserProfile stored() {
        return DatabaseManager::instance().GetUserProfile().row.value_or(UserProfile{});
    }
    static int storedRows() {
        return static_cast<int>(
            DatabaseManager::instance().dbConn().query<UserProfile>("SELECT * FROM UserProfile").size());
    }

    // A Facebook link up to the account look-up, which the backend answers with `accountsJson`.
    void linkFacebook(const std::string& accountsJson, int envelopeStatus = 100) {
        backend->scriptEnvelope("GetUserProfileByFBId", accountsJson, envelopeStatus);
        app().linkFacebookUser(recorder());
        social->completeLogin(fbId, token);
        social->answerGraph({{"id", fbId}, {"name", "Alice"}});
    }

    BackendDouble* backend = nullptr;
    ScriptedSocialLogin* social = nullptr;
    ScriptedAppleSignIn* apple = nullptr;
    RecordingAnalytics* events = nullptr;
    RecordingEngineAnalytics* engineEvents = nullptr;
    RecordingAttribution* installs = nullptr;
    RecordingCrashReporter* crashes = nullptr;
    std::vector<int> statuses;
    std::string guestId;
    std::string guestName;
    const std::string fbId = "104729384756123";
    const std::string token = "kst1.signed-token-of-the-live-login";
};

}  // namespace q3d::test
