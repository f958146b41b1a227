#pragma once
// The social-network SDK as the game sees it: initialisation, app activation and the live
// login. The access token lives in memory only. Callbacks run on the main thread in a later
// frame, never inside a call. Absent (nothing installed), it never initialises and nobody is
// logged in.
#include <functional>
#include <memory>
#include <string>

namespace q3d {

class SocialLoginSdk {
  public:
    virtual ~SocialLoginSdk() = default;

    virtual bool isInitialized() const { return false; }
    // onInitComplete(ok) follows once. onHideGame(gameShown) runs whenever the SDK covers the
    // game with its own view (false) or gives it back (true).
    virtual void init(const std::function<void(bool ok)>& /*onInitComplete*/,
                      const std::function<void(bool gameShown)>& /*onHideGame*/) {}
    virtual void activateApp() {}

    virtual bool isLoggedIn() const { return false; }
    virtual std::string accessToken() const { return {}; }
    virtual std::string userId() const { return {}; }
    // The live login, set by the login flow and cleared by the logout.
    virtual void setSession(const std::string& /*userId*/, const std::string& /*accessToken*/) {}
    virtual void clearSession() {}
};

SocialLoginSdk& socialLogin();
// Installs the SDK (null: absent again); returns it.
SocialLoginSdk& setSocialLogin(std::unique_ptr<SocialLoginSdk> sdk);

}  // namespace q3d
