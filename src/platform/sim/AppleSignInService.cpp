/*
 * Refuses both requests the same way: the call is logged at once and the failure callback is
 * queued, so it never runs inside the call. The success and state callbacks are never invoked.
 */
#include "platform/sim/AppleSignInService.h"

namespace q3d::sim {

void AppleSignInService::login(const std::function<void(const AppleCredential&)>& /*onSuccess*/,
                               const std::function<void(const std::string&, const std::string&)>& onFailure) {
    file_.write("login");
    // Holds a copy, since the caller's function object may be gone by the later frame.
    deliveries_.later([done = onFailure] {
        if (done) done("NotHandled", Unsupported);
    });
}

void AppleSignInService::credentialState(const std::string& userId,
                                         const std::function<void(AppleCredentialState)>& /*onState*/,
                                         const std::function<void(const std::string&)>& onError) {
    file_.write("credentialState", {{"userId", userId}});
    deliveries_.later([done = onError] {
        if (done) done(Unsupported);
    });
}

}  // namespace q3d::sim
