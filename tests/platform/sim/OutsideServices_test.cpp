// The outside services behind their interfaces: what answers before one is installed, and
// how our simulated ones answer (later, never inside the call, never to a replaced service).
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/analytics.h"
#include "platform/applesignin.h"
#include "platform/attribution.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/push.h"
#include "platform/sim/AnalyticsService.h"
#include "platform/sim/AppleSignInService.h"
#include "platform/sim/AttributionService.h"
#include "platform/sim/PushService.h"
#include "platform/sim/SocialLoginService.h"
#include "platform/sociallogin.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

// Services are installed process-wide, so each test starts with a reset engine, no queued answers
// and an empty data directory, and uninstalls what it put in.
class OutsideServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine().reset();
        sim::dropPendingDeliveries();
        fs::remove_all(dir_);
        // A fatal failure here makes GoogleTest skip the test body, so no test writes into another
        // data directory.
        ASSERT_TRUE(device().setDataPath(dir_));
    }
    void TearDown() override {
        setSocialLogin(nullptr);
        setPushService(nullptr);
        setAttribution(nullptr);
        setAnalytics(nullptr);
        setAppleSignIn(nullptr);
        // Callbacks still queued here may refer to locals of the finished test body, so they are
        // dropped before a later frame could run them.
        sim::dropPendingDeliveries();
        fs::remove_all(dir_);
    }
    static void frame() { engine().frame(1.0 / 60.0); }

    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path dir_ = fs::temp_directory_path() / ("q3d-services-" + std::to_string(::getpid()));
};

TEST_F(OutsideServicesTest, WithNothingInstalledEachServiceIsAbsentAndANullInstallMakesItAbsentAgain) {
    EXPECT_FALSE(socialLogin().isInitialized());
    EXPECT_FALSE(socialLogin().isLoggedIn());
    EXPECT_FALSE(appleSignIn().isSupported());

    // The setter returns the service just installed, so the session can be set in the same
    // expression.
    setSocialLogin(std::make_unique<sim::SocialLoginService>()).setSession("u", "token");
    EXPECT_TRUE(socialLogin().isLoggedIn());
    // Installing null does not leave the accessor without an object: the calls below still answer,
    // with no login and an empty token.
    setSocialLogin(nullptr);
    EXPECT_FALSE(socialLogin().isLoggedIn());
    EXPECT_EQ(socialLogin().accessToken(), "");
}

TEST_F(OutsideServicesTest, SimulatedAnswersComeInALaterFrameNeverInsideTheCall) {
    std::optional<bool> initOk;
    setSocialLogin(std::make_unique<sim::SocialLoginService>()).init([&](bool ok) { initOk = ok; }, nullptr);
    struct TokenListener final : PushListener {
        std::string token;
        void onRegistrationId(const std::string& t) override { token = t; }
        void onNotificationReceived(const PushNotification& /*n*/) override {}
        void onNotificationClicked(const PushNotification& /*n*/) override {}
    } push;
    // init takes the listener by reference, so it has to stay alive through the frames below that
    // deliver the token.
    setPushService(std::make_unique<sim::PushService>()).init(push);
    std::string status;
    setAnalytics(std::make_unique<sim::AnalyticsService>())
        .checkAndFixDependencies([&](const std::string& s) { status = s; });
    // No frame has run yet, so each of the three answers must still be missing.
    EXPECT_FALSE(initOk);
    EXPECT_EQ(push.token, "");
    EXPECT_EQ(status, "");

    frame();
    frame();
    EXPECT_EQ(initOk, true);
    EXPECT_TRUE(socialLogin().isInitialized());
    EXPECT_EQ(push.token, "sim-push-" + device().deviceUniqueIdentifier());
    EXPECT_EQ(status, "Available");
}

TEST_F(OutsideServicesTest, AnAnswerOfAReplacedServiceIsDropped) {
    bool answered = false;
    setSocialLogin(std::make_unique<sim::SocialLoginService>()).init([&](bool) { answered = true; }, nullptr);
    // The replacement comes before the first frame, while the answer of the first service is still
    // waiting; the two frames that would have delivered it must leave the flag alone.
    setSocialLogin(std::make_unique<sim::SocialLoginService>());
    frame();
    frame();
    EXPECT_FALSE(answered);
}

TEST_F(OutsideServicesTest, AttributionReportsConversionDataOnlyForAWellFormedDeveloperKey) {
    struct Case {
        std::string key;
        bool converts;
    };
    // A key of 22 characters is accepted; one of 5 characters and an empty one are refused.
    for (const Case& c : {Case{std::string(22, 'k'), true}, Case{"short", false}, Case{"", false}}) {
        SCOPED_TRACE(c.key);
        AttributionParams data;
        std::string error;
        // Each round installs a new service, so its callbacks write to this round's data and error
        // only.
        auto& service = setAttribution(std::make_unique<sim::AttributionService>());
        service.initSDK(
            c.key, {[&](const AttributionParams& d) { data = d; }, [&](const std::string& e) { error = e; }});
        service.startSDK();
        frame();
        frame();
        // Exactly one side answers: a good key gives af_status and no error, a bad key an error
        // and no af_status.
        EXPECT_EQ(data.count("af_status") == 1, c.converts);
        EXPECT_EQ(error.empty(), c.converts);
    }
}

TEST_F(OutsideServicesTest, SimulatedAppleSignInWithoutAProviderIsNotOfferedAndEveryCallFailsLater) {
    auto& apple = setAppleSignIn(std::make_unique<sim::AppleSignInService>());
    EXPECT_FALSE(apple.isSupported());
    bool signedIn = false;
    std::string failure;
    apple.login([&](const AppleCredential&) { signedIn = true; },
                [&](const std::string& code, const std::string&) { failure = code; });
    std::string stateError;
    apple.credentialState(
        "someone", [&](AppleCredentialState) { signedIn = true; },
        [&](const std::string& e) { stateError = e; });
    EXPECT_EQ(failure, "");
    frame();
    frame();
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(failure, "NotHandled");
    EXPECT_FALSE(stateError.empty());

    // With a provider it is offered; a cancelled sign-in fails later, as the real one does.
    AppConfig c = config();
    c.appleSignIn.serviceUrl = "http://127.0.0.1:9/";
    c.appleSignIn.cancel = true;
    setConfig(c);
    EXPECT_TRUE(apple.isSupported());
    apple.login([&](const AppleCredential&) { signedIn = true; },
                [&](const std::string& code, const std::string&) { failure = code; });
    EXPECT_EQ(failure, "NotHandled");
    frame();
    frame();
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(failure, "Canceled");
    c.appleSignIn = {};
    setConfig(c);
}

TEST_F(OutsideServicesTest, TheSocialLoginFileNeverHoldsTheAccessToken) {
    // file() belongs to the simulated class, not the interface; the cast holds because the object
    // was created as that type in the same expression.
    auto& social =
        static_cast<sim::SocialLoginService&>(setSocialLogin(std::make_unique<sim::SocialLoginService>()));
    social.setSession("100200300", "EAAB-secret");
    social.clearSession();
    const auto lines = social.file().lines();
    // The count is checked first, because the loop below would pass on an empty file.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("EAAB-secret"), std::string::npos);
}

}  // namespace
}  // namespace q3d
