#pragma once
// Our simulated Sign in with Apple: offered, every login succeeds in a later frame with one
// user id per device, that id is the only one whose credential is authorized, and access is
// never revoked. Calls go
// to "apple-signin.jsonl" (never a token or the authorization code).
#include <functional>
#include <string>

#include "platform/applesignin.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AppleSignInService final : public AppleSignInSdk {
  public:
    bool isSupported() const override { return true; }
    void login(const std::function<void(const AppleCredential&)>& onSuccess,
               const std::function<void(const std::string& errorCode, const std::string& error)>& onFailure)
        override;
    void credentialState(const std::string& userId, const std::function<void(AppleCredentialState)>& onState,
                         const std::function<void(const std::string& error)>& onError) override;

    const SimEventFile& file() const { return file_; }

  private:
    static std::string deviceUserId();

    SimEventFile file_{"apple-signin.jsonl"};
    Deliveries deliveries_;
};

}  // namespace q3d::sim
