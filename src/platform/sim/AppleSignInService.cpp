#include "platform/sim/AppleSignInService.h"

#include "platform/device.h"

namespace q3d::sim {

std::string AppleSignInService::deviceUserId() { return "sim-apple-" + device().deviceUniqueIdentifier(); }

void AppleSignInService::login(
    const std::function<void(const AppleCredential&)>& onSuccess,
    const std::function<void(const std::string&, const std::string&)>& /*onFailure*/) {
    file_.write("login");
    deliveries_.later([this, done = onSuccess] {
        AppleCredential credential;
        credential.userId = deviceUserId();
        credential.fullName = "Sim Player";
        credential.realUser = true;
        file_.write("loginComplete", {{"userId", credential.userId}});
        if (done) done(credential);
    });
}

void AppleSignInService::credentialState(const std::string& userId,
                                         const std::function<void(AppleCredentialState)>& onState,
                                         const std::function<void(const std::string&)>& /*onError*/) {
    file_.write("credentialState", {{"userId", userId}});
    const auto state =
        userId == deviceUserId() ? AppleCredentialState::Authorized : AppleCredentialState::NotFound;
    deliveries_.later([done = onState, state] {
        if (done) done(state);
    });
}

}  // namespace q3d::sim
