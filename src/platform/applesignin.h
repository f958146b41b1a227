#pragma once
// Sign in with Apple as the game sees it: whether the platform offers it, a login asking for
// the full name and the e-mail, the credential state of a user id and the revocation notice.
// Callbacks run on the main thread in a later frame. Absent, the platform does not offer it
// and nothing is ever answered.
#include <functional>
#include <memory>
#include <string>

namespace q3d {

struct AppleCredential {
    std::string userId;
    std::string fullName;  // empty when the player withheld it (or gave it at an earlier login)
    std::string email;     // likewise
    bool realUser = false;
    std::string identityToken;      // never logged
    std::string authorizationCode;  // never logged
};

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

class AppleSignInSdk {
  public:
    virtual ~AppleSignInSdk() = default;

    virtual bool isSupported() const { return false; }
    // Exactly one of the two callbacks follows.
    virtual void login(
        const std::function<void(const AppleCredential&)>& /*onSuccess*/,
        const std::function<void(const std::string& errorCode, const std::string& error)>& /*onFailure*/) {}
    virtual void credentialState(const std::string& /*userId*/,
                                 const std::function<void(AppleCredentialState)>& /*onState*/,
                                 const std::function<void(const std::string& error)>& /*onError*/) {}
    // Replaces the listener told when the player revokes the game's access.
    virtual void setRevokedListener(const std::function<void()>& /*onRevoked*/) {}
};

AppleSignInSdk& appleSignIn();
// Installs the SDK (null: absent again); returns it.
AppleSignInSdk& setAppleSignIn(std::unique_ptr<AppleSignInSdk> sdk);

}  // namespace q3d
