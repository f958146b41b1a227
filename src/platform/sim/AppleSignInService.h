#pragma once
// Our simulated Sign in with Apple. It is offered when an identity provider is configured
// ("appleSignIn": {"serviceUrl": …}), so the whole flow, backend check included, can be tried
// on this desktop platform; without one it is not offered and every caller takes its
// "unsupported" path. The sign-in step signs in as the configured account (or is cancelled)
// at the provider, which alone holds the signing key and answers the Apple user id, the name,
// the e-mail and the identity token the backend checks against the provider's key set. The
// provider keeps no revocations: a credential query answers "authorized". Every call goes to
// "apple-signin.jsonl", never a token or an address; everything answers in a later frame.
#include <functional>
#include <string>

#include "platform/applesignin.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AppleSignInService final : public AppleSignInSdk {
  public:
    static constexpr const char* Unsupported = "Sign in with Apple is not offered on this platform";

    bool isSupported() const override;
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
