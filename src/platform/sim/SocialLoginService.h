#pragma once
// Our simulated social-network SDK. A login answers for a test account: headless from the
// configuration ("socialLogin": {"account": "alice", "cancel": false, "fail": false}); in a
// window the presenter shows its own dialog over the game, listing the configured accounts
// with a field for a new one. The chosen account is then logged in at the identity provider
// (IdentityLogin.h), which alone holds the signing key: it answers the account's user id,
// name and access token, and the backend asks it what the token proves. Like the real
// service the login outlives the run: the account's name (never a token) is kept in
// "social-login-session.json", and starting the service logs that account in again with a
// fresh token. Every call is written to "social-login.jsonl", never a token; everything
// answers in a later frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/SimEventFile.h"
#include "platform/sociallogin.h"

namespace q3d::sim {

class SocialLoginService final : public SocialLoginSdk {
  public:
    static constexpr const char* SessionFile = "social-login-session.json";

    // What the identity provider answers for an account: the login, or why there is none.
    struct IssuedLogin {
        std::string userId;
        std::string name;
        std::string accessToken;
        std::string error;
    };
    // Logs an account in at the identity provider; done is called once, maybe later.
    using AccountLogin =
        std::function<void(const std::string& account, std::function<void(IssuedLogin)> done)>;
    // Shows the login dialog with these accounts and reports the one chosen, or nullopt
    // when the player cancelled.
    using LoginPresenter = std::function<void(const std::vector<std::string>& accounts,
                                              std::function<void(std::optional<std::string>)> done)>;

    explicit SocialLoginService(AccountLogin login = {}) : login_(std::move(login)) {}

    void setPresenter(LoginPresenter presenter) { presenter_ = std::move(presenter); }

    bool isInitialized() const override { return initialized_; }
    void init(const std::function<void(bool ok)>& onInitComplete,
              const std::function<void(bool gameShown)>& onHideGame) override;
    void activateApp() override;

    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  const std::function<void(const SocialLoginResult&)>& onDone) override;
    void graphQuery(const std::string& path,
                    const std::function<void(const SocialGraphResult&)>& onDone) override;

    bool isLoggedIn() const override { return !accessToken_.empty(); }
    std::string accessToken() const override { return accessToken_; }
    std::string userId() const override { return userId_; }
    void setSession(const std::string& userId, const std::string& accessToken) override;
    void clearSession() override;

    const SimEventFile& file() const { return file_; }

  private:
    void finishLogin(const std::optional<std::string>& account,
                     const std::function<void(const SocialLoginResult&)>& onDone);
    // Logs the account in with a fresh token; done gets the error ("" when logged in).
    void logInAs(const std::string& account, const std::function<void(const std::string& error)>& done);
    void restoreSession(const std::function<void()>& done);
    void gameShown(bool shown) const;

    SimEventFile file_{"social-login.jsonl"};
    Deliveries deliveries_;
    AccountLogin login_;
    LoginPresenter presenter_;
    bool initialized_ = false;
    std::string userId_;
    std::string accessToken_;
    std::string name_;
    std::function<void(bool)> onHideGame_;
};

}  // namespace q3d::sim
