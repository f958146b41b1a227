#include "platform/sim/AppleSignInService.h"

#include "platform/device.h"

namespace q3d::sim {

std::string AppleSignInService::deviceUserId() { return "sim-apple-" + device().deviceUniqueIdentifier(); }

void AppleSignInService::login(std::function<void(const AppleCredential&)> onSuccess,
                               std::function<void(const std::string&, const std::string&)> /*onFailure*/) {
    file_.write("login");
    deliveries_.later([this, done = std::move(onSuccess)] {
        AppleCredential credential;
        credential.userId = deviceUserId();
        credential.fullName = "Sim Player";
        credential.realUser = true;
        file_.write("loginComplete", {{"userId", credential.userId}});
        if (done) done(credential);
    });
}

void AppleSignInService::credentialState(const std::string& userId,
                                         std::function<void(AppleCredentialState)> onState,
                                         std::function<void(const std::string&)> /*onError*/) {
    file_.write("credentialState", {{"userId", userId}});
    const auto state =
        userId == deviceUserId() ? AppleCredentialState::Authorized : AppleCredentialState::NotFound;
    deliveries_.later([done = std::move(onState), state] {
        if (done) done(state);
    });
}

}  // namespace q3d::sim
