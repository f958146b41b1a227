#pragma once
// The Sign in with Apple side of account linking, process-wide (the first instance wins and
// survives scene loads; its object is "AppleSigninManager"). Two seconds after it is created
// it checks that an Apple-linked profile's credential still holds, and it listens for the
// player revoking the game's access; either loss turns the profile back into an unlinked one.
// Log lines start with "AppleLogin: ".
#include <string>

#include "app/CallBackDelegate.h"
#include "platform/applesignin.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace q3d {

class AppleSigninManager : public Component {
  public:
    static constexpr double CredentialWatchDelaySeconds = 2.0;

    // The live instance, or nullptr.
    static AppleSigninManager* instance() { return instance_.get(); }
    static bool isAppleLoginSupported();

    // Signs in; `callback` hears -100 when the sign-in fails or is not offered. A successful
    // sign-in goes on to AppManager::onAppleLogin, which reports through its own callback.
    void SignInWithApple(StatusCallBackDelegate callback);

    StatusCallBackDelegate callBack;  // the pending result, used once

    void awake() override;
    void start() override;

  private:
    static inline Handle<AppleSigninManager> instance_;

    Task watchCredential();
    // The sign-in service, taken on a supported platform only.
    AppleSignInSdk* service();
    void linkUserData(const AppleCredential& credential);
    void reportOnce(int status);

    AppleSignInSdk* service_ = nullptr;
};

}  // namespace q3d
