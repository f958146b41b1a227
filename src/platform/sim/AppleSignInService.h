#pragma once
// Sign in with Apple on this desktop platform: not offered. A login fails and a credential
// query errs, each in a later frame, so every caller takes its "unsupported" path; the calls
// go to "apple-signin.jsonl". The supported paths are covered by the tests' double.
#include <functional>
#include <string>

#include "platform/applesignin.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AppleSignInService final : public AppleSignInSdk {
  public:
    static constexpr const char* Unsupported = "Sign in with Apple is not offered on this platform";

    bool isSupported() const override { return false; }
    void login(const std::function<void(const AppleCredential&)>& onSuccess,
               const std::function<void(const std::string& errorCode, const std::string& error)>& onFailure)
        override;
    void credentialState(const std::string& userId, const std::function<void(AppleCredentialState)>& onState,
                         const std::function<void(const std::string& error)>& onError) override;

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"apple-signin.jsonl"};
    Deliveries deliveries_;
};

}  // namespace q3d::sim
