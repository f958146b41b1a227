// The simulated social-login service: who a login answers for, the token the identity
// provider hands it, the profile query, the dialog path of a window, and what it writes down.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/sim/SimLoginDialog.h"
#include "platform/sim/SocialLoginService.h"
#include "platform/ui.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

// The identity provider as the service sees it: every account logs in, with a new token each
// time ("token-<account>-<n>").
sim::SocialLoginService::AccountLogin provider(bool answers = true) {
    return [answers, issued = std::make_shared<int>(0)](const std::string& account, auto done) {
        sim::SocialLoginService::IssuedLogin login;
        if (!answers || account.empty()) {
            login.error = "no login";
        } else {
            login.userId = "id-" + account;
            login.name = "Name of " + account;
            login.accessToken = "token-" + account + "-" + std::to_string(++*issued);
        }
        done(login);
    };
}

class SimSocialLoginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine().reset();
        sim::dropPendingDeliveries();
        fs::remove_all(dir_);
        ASSERT_TRUE(device().setDataPath(dir_));
        settings({});
    }
    void TearDown() override {
        setConfig(AppConfig{});
        sim::dropPendingDeliveries();
        fs::remove_all(dir_);
    }
    // Replaces the whole AppConfig, so everything outside the social login part returns to its
    // default as well.
    static void settings(const SocialLoginConfig& s) {
        AppConfig c;
        c.socialLogin = s;
        setConfig(c);
    }
    static void frames() {
        engine().frame(1.0 / 60.0);
        engine().frame(1.0 / 60.0);
    }
    // Starts a login without a window and runs the frames that deliver its answer. The frames have
    // to run before the return, because the callback writes to a local variable. An empty optional
    // means that no answer came.
    std::optional<SocialLoginResult> logIn() {
        std::optional<SocialLoginResult> result;
        service.logInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { result = r; });
        EXPECT_FALSE(result) << "never inside the call";
        frames();
        return result;
    }

    fs::path dir_ = fs::temp_directory_path() / ("q3d-social-" + std::to_string(::getpid()));
    sim::SocialLoginService::AccountLogin login_ = provider();
    sim::SocialLoginService service{login_};
};

TEST_F(SimSocialLoginTest, AHeadlessLoginAnswersForTheConfiguredAccountWithTheProvidersToken) {
    SocialLoginConfig s;
    s.account = "alice";
    settings(s);
    const auto result = logIn();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->cancelled);
    EXPECT_EQ(result->error, "");
    ASSERT_TRUE(service.isLoggedIn());
    EXPECT_EQ(service.userId(), "id-alice");
    EXPECT_EQ(service.accessToken(), "token-alice-1") << "the provider's token";

    std::optional<SocialGraphResult> graph;
    service.graphQuery("me?fields=name", [&](const SocialGraphResult& r) { graph = r; });
    frames();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->data.value("name", ""), "Name of alice");

    const std::string token = service.accessToken();
    service.logOut();
    EXPECT_FALSE(service.isLoggedIn());
    for (const auto& line : service.file().lines()) EXPECT_EQ(line.dump().find(token), std::string::npos);
}

struct RefusalCase {
    const char* name;
    SocialLoginConfig settings;
    bool cancelled;
    bool signs;  // the identity provider answers
};

class SimSocialRefusalTest : public SimSocialLoginTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SimSocialRefusalTest, EndsWithoutALogin) {
    settings(GetParam().settings);
    if (!GetParam().signs) service = sim::SocialLoginService(provider(false));
    const auto result = logIn();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->cancelled, GetParam().cancelled);
    EXPECT_EQ(result->error.empty(), GetParam().cancelled);
    EXPECT_FALSE(service.isLoggedIn());
}

// The account defaults to a usable one, so that in each case only the flag or value under test can
// cause the refusal.
SocialLoginConfig with(bool cancel, bool fail, const std::string& account = "alice") {
    SocialLoginConfig s;
    s.account = account;
    s.cancel = cancel;
    s.fail = fail;
    return s;
}

INSTANTIATE_TEST_SUITE_P(Refusals, SimSocialRefusalTest,
                         ::testing::Values(RefusalCase{"cancelled", with(true, false), true, true},
                                           RefusalCase{"failed", with(false, true), false, true},
                                           RefusalCase{"noAccount", with(false, false, ""), false, true},
                                           RefusalCase{"noProvider", with(false, false), false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SimSocialLoginTest, AProfileQueryWithoutALoginFails) {
    std::optional<SocialGraphResult> graph;
    service.graphQuery("me?fields=name", [&](const SocialGraphResult& r) { graph = r; });
    frames();
    ASSERT_TRUE(graph);
    // The failure arrives through the same callback as a profile would, so callers have to look at
    // the error first.
    EXPECT_FALSE(graph->error.empty());
}

TEST_F(SimSocialLoginTest, InAWindowTheDialogCoversTheGameAndItsChoiceIsTheAccount) {
    std::vector<bool> shown;
    service.init(nullptr, [&](bool gameShown) { shown.push_back(gameShown); });
    std::function<void(std::optional<std::string>)> answer;
    std::vector<std::string> listed;
    service.setPresenter([&](const std::vector<std::string>& accounts, auto done) {
        listed = accounts;
        answer = std::move(done);
    });
    std::optional<SocialLoginResult> result;
    service.logInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { result = r; });
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_EQ(listed, (std::vector<std::string>{"alice", "bob", "carol"}));
    answer(std::string("dora"));
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    ASSERT_TRUE(result);
    EXPECT_EQ(service.userId(), "id-dora");

    service.logOut();
    service.logInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { result = r; });
    answer(std::nullopt);
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(service.isLoggedIn());
}

TEST_F(SimSocialLoginTest, ALoginOutlivesTheRunAsTheAccountsNameNeverItsToken) {
    SocialLoginConfig s;
    s.account = "alice";
    settings(s);
    ASSERT_TRUE(logIn());
    const std::string token = service.accessToken();
    std::ifstream kept(dir_ / sim::SocialLoginService::SessionFile);
    const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("alice"), std::string::npos);
    EXPECT_EQ(text.find(token), std::string::npos);

    // The next run: starting the service logs alice in again, before its start completes.
    sim::SocialLoginService next{login_};
    next.init(nullptr, nullptr);
    EXPECT_TRUE(next.isLoggedIn());
    EXPECT_EQ(next.userId(), "id-alice");
    EXPECT_EQ(next.accessToken(), "token-alice-2") << "a fresh token";

    next.logOut();
    sim::SocialLoginService third{login_};
    third.init(nullptr, nullptr);
    EXPECT_FALSE(third.isLoggedIn()) << "the logout ended it";
}

TEST_F(SimSocialLoginTest, TheDialogTakesATappedOrTypedAccountAndWaitsForANonEmptyOne) {
    sim::SimLoginDialog dialog;
    GameObject& canvas = ui::canvas();
    std::vector<std::optional<std::string>> answers;
    const auto record = [&](std::optional<std::string> a) { answers.push_back(std::move(a)); };
    dialog.show(canvas, {"alice", "bob"}, record);
    ASSERT_TRUE(dialog.shown());
    dialog.continueLogin();
    EXPECT_TRUE(answers.empty()) << "an empty field is not an account";
    dialog.choose("bob");
    dialog.continueLogin();
    EXPECT_FALSE(dialog.shown());
    dialog.show(canvas, {"alice"}, record);
    dialog.show(canvas, {"alice"}, record);  // a second dialog: the first hears a cancel
    dialog.cancel();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "bob");
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(answers[2], std::nullopt);
}

}  // namespace
}  // namespace q3d
