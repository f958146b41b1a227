#pragma once
// Our simulated social-network SDK: every call is written to "social-login.jsonl" (never the
// access token), and initialisation completes in a later frame.
#include <functional>
#include <string>

#include "platform/sim/SimEventFile.h"
#include "platform/sociallogin.h"

namespace q3d::sim {

class SocialLoginService final : public SocialLoginSdk {
  public:
    bool isInitialized() const override { return initialized_; }
    void init(const std::function<void(bool ok)>& onInitComplete,
              const std::function<void(bool gameShown)>& onHideGame) override;
    void activateApp() override;

    bool isLoggedIn() const override { return !accessToken_.empty(); }
    std::string accessToken() const override { return accessToken_; }
    std::string userId() const override { return userId_; }
    void setSession(const std::string& userId, const std::string& accessToken) override;
    void clearSession() override;

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"social-login.jsonl"};
    Deliveries deliveries_;
    bool initialized_ = false;
    std::string userId_;
    std::string accessToken_;
    std::function<void(bool)> onHideGame_;
};

}  // namespace q3d::sim
