#pragma once
// The social-network SDK: initialisation, app activation and the live login state. The
// access token lives in memory only: it is never written to "social-login.jsonl", the log
// or the database.
#include <functional>
#include <string>

#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class SocialLoginService {
  public:
    static SocialLoginService& instance();

    bool isInitialized() const { return initialized_; }
    // Initialises the SDK; onInitComplete(ok) runs in a later frame. onHideGame(gameShown)
    // runs whenever the SDK covers the game with its own view (false) or gives it back (true).
    void init(std::function<void(bool ok)> onInitComplete, std::function<void(bool gameShown)> onHideGame);
    void activateApp();

    bool isLoggedIn() const { return !accessToken_.empty(); }
    const std::string& accessToken() const { return accessToken_; }
    const std::string& userId() const { return userId_; }
    // The live login, set by the login flow and cleared by the logout.
    void setSession(const std::string& userId, const std::string& accessToken);
    void clearSession();

    // Scripting: the SDK's own view covering (true) or uncovering the game.
    void simulateOwnView(bool covering);
    bool failInit = false;
    void reset();

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"social-login.jsonl"};
    bool initialized_ = false;
    std::string userId_;
    std::string accessToken_;
    std::function<void(bool)> onHideGame_;
};

}  // namespace q3d::sim
