#pragma once
// The social-network SDK as the game sees it: initialisation, app activation, the login
// with read permissions, the profile query, the logout and the live login. The access token
// lives in memory only. Callbacks run on the main thread in a later frame, never inside a
// call. Absent (nothing installed), it never initialises, nobody is logged in, and a login
// or a query fails at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/json.h"

namespace q3d {

// How a login ended: logged in, cancelled by the player, or failed (error says why).
struct SocialLoginResult {
    bool cancelled = false;
    std::string error;
};

// The answer of a profile query: the answer's object, or the error that stopped it.
struct SocialGraphResult {
    std::string error;
    Json data = Json::object();
};

class SocialLoginSdk {
  public:
    virtual ~SocialLoginSdk() = default;

    virtual bool isInitialized() const { return false; }
    // onInitComplete(ok) follows once. onHideGame(gameShown) runs whenever the SDK covers the
    // game with its own view (false) or gives it back (true).
    virtual void init(const std::function<void(bool ok)>& /*onInitComplete*/,
                      const std::function<void(bool gameShown)>& /*onHideGame*/) {}
    virtual void activateApp() {}

    // Logs in asking for these read permissions; onDone follows once. A login the player
    // completed leaves isLoggedIn() true.
    virtual void logInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                          const std::function<void(const SocialLoginResult&)>& onDone) {
        if (onDone) onDone({false, "no social-login service"});
    }
    // A GET of a profile path of the logged-in user ("me?fields=name"); onDone follows once.
    virtual void graphQuery(const std::string& /*path*/,
                            const std::function<void(const SocialGraphResult&)>& onDone) {
        if (onDone) onDone({"no social-login service", Json::object()});
    }
    virtual void logOut() { clearSession(); }

    virtual bool isLoggedIn() const { return false; }
    virtual std::string accessToken() const { return {}; }
    virtual std::string userId() const { return {}; }
    // The live login as a login leaves it (tests and the simulated service set it directly).
    virtual void setSession(const std::string& /*userId*/, const std::string& /*accessToken*/) {}
    virtual void clearSession() {}
};

SocialLoginSdk& socialLogin();
// Installs the SDK (null: absent again); returns it.
SocialLoginSdk& setSocialLogin(std::unique_ptr<SocialLoginSdk> sdk);

}  // namespace q3d
