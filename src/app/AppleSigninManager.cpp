/*
 * Runs the Apple sign-in and, shortly after start, checks the credential of an Apple-linked
 * profile. Both go through service, which yields nullptr where Apple sign-in is not supported. A
 * sign-in leads through linkUserData to AppManager, and its failures end in reportOnce; a lost
 * credential ends in forgetAppleLogin, which rewrites the profile.
 */
#include "app/AppleSigninManager.h"

#include <stdexcept>
#include <utility>

#include "app/AppManager.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/sociallogin.h"
#include "protocol/LoginTypes.h"
#include "storage/Constants.h"
#include "storage/PlayerState.h"

namespace q3d {
namespace {

void appleLog(const std::string& line) { log::debug("AppleLogin: " + line); }

// Access to the Apple id is gone: the profile is no longer linked to it.
void forgetAppleLogin(const std::string& why) {
    UserProfile p = playerState().userProfile;
    // The login type is reset only when no social login is active; the Apple id, held in emailId,
    // is cleared either way.
    if (!socialLogin().isLoggedIn()) p.loginType = LoginTypes::Non;
    p.emailId.clear();
    AppManager::instance().updateUserProfile(std::move(p), true);
    appleLog(why);
}

}  // namespace

bool AppleSigninManager::isAppleLoginSupported() { return appleSignIn().isSupported(); }

void AppleSigninManager::awake() { claimFirstInstance(this, instance_, "AppleSigninManager"); }

void AppleSigninManager::start() { startSequence(watchCredential()); }

AppleSignInSdk* AppleSigninManager::service() {
    if (!service_ && isAppleLoginSupported()) {
        // Cached only once support is found; an unsupported platform is asked again on each call.
        service_ = &appleSignIn();
        appleLog("IsCurrentPlatformSupported = true");
    }
    return service_;
}

Task AppleSigninManager::watchCredential() {
    co_await waitSecondsRealtime(CredentialWatchDelaySeconds);
    appleLog("init called");
    AppleSignInSdk* apple = service();
    const UserProfile& p = playerState().userProfile;
    // Only an Apple-linked profile is checked, and an emailId of five characters or fewer is not
    // taken for an Apple id.
    if (!apple || p.loginType != LoginTypes::Apple || p.emailId.size() <= 5) co_return;
    appleLog("checking Apple id");
    // Neither this listener nor the callbacks below capture the component, so they do not depend
    // on it still existing when they run.
    apple->setRevokedListener([] { forgetAppleLogin("Received revoked callback credential revoked"); });
    apple->credentialState(
        p.emailId,
        [](AppleCredentialState state) {
            switch (state) {
                case AppleCredentialState::Revoked:
                    forgetAppleLogin("id is Revoked");
                    break;
                case AppleCredentialState::NotFound:
                    forgetAppleLogin("id is NotFound");
                    break;
                case AppleCredentialState::Authorized:
                    appleLog("id is Authorized");
                    break;
                case AppleCredentialState::Transferred:
                    appleLog("id is Transferred");
                    break;
            }
        },
        [](const std::string& error) { appleLog("Error while trying to get credential state " + error); });
}

// Keeps the callback until the sign-in ends; a new call replaces one still pending.
void AppleSigninManager::SignInWithApple(StatusCallBackDelegate callback) {
    callBack = std::move(callback);
    AppleSignInSdk* apple = service();
    if (!apple) {
        appleLog("the sign-in service is missing: Sign in with Apple is not offered here");
        reportOnce(Constants::Failure);
        return;
    }
    appleLog("SignInWithApple calling");
    // The SDK may answer after the component is gone; the handle then tests false and the answer
    // is dropped.
    Handle<AppleSigninManager> self(this);
    apple->login(
        [self](const AppleCredential& credential) {
            if (self) self->linkUserData(credential);
        },
        [self](const std::string& code, const std::string& error) {
            appleLog("Sign in with Apple failed " + code + " " + error);
            if (self) self->reportOnce(Constants::Failure);
        });
}

void AppleSigninManager::linkUserData(const AppleCredential& credential) {
    try {
        // Thrown to share the failure path below, which logs and reports once, as it does when
        // onAppleLogin throws.
        if (credential.userId.empty()) throw std::runtime_error("the credential carries no user id");
        AppManager::instance().onAppleLogin(credential.userId, credential);
        // Which facts arrived, never their values beyond the id: no token, code or address.
        appleLog("user " + credential.userId + ", real user " + (credential.realUser ? "yes" : "no") +
                 ", name " + (credential.fullName.empty() ? "no" : "yes") + ", e-mail " +
                 (credential.email.empty() ? "no" : "yes"));
        // Dropped without a call, because callBack hears only failures.
        callBack = nullptr;
    } catch (const std::exception& e) {
        log::error(std::string("ex during appleAccout: ") + e.what());
        reportOnce(Constants::Failure);
    }
}

void AppleSigninManager::reportOnce(int status) {
    // The member is emptied before the call, so a second report finds nothing and a callback that
    // starts another sign-in does not have its new callback wiped.
    if (auto done = std::exchange(callBack, nullptr)) done(status);
}

}  // namespace q3d
