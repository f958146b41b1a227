/*
 * Runs the sign-in as one HTTP request to the configured provider and reports the result through
 * callbacks. login() first logs the call, then either queues a refusal or posts the account; both
 * ways of failing end in the same local function, which logs the code before it calls the
 * listener. credentialState() asks no provider and depends only on whether a service is
 * configured.
 */
#include "platform/sim/AppleSignInService.h"

#include "platform/config.h"
#include "platform/http.h"
#include "platform/json.h"

namespace q3d::sim {

bool AppleSignInService::isSupported() const { return !config().appleSignIn.serviceUrl.empty(); }

void AppleSignInService::login(const std::function<void(const AppleCredential&)>& onSuccess,
                               const std::function<void(const std::string&, const std::string&)>& onFailure) {
    file_.write("login");
    const AppleSignInConfig& settings = config().appleSignIn;
    // The answer may come after this object is gone: it writes through a copy of the file.
    const auto fail = [file = file_, onFailure](const std::string& code, const std::string& error) {
        file.write("loginComplete", {{"error", code}});
        if (onFailure) onFailure(code, error);
    };
    if (!isSupported() || settings.cancel) {
        // Queued, so the caller's callback does not run inside login(). Unlike the HTTP answer
        // below, it is dropped if this object is gone by then.
        deliveries_.later([fail, supported = isSupported()] {
            if (supported)
                fail("Canceled", "the player cancelled the sign-in");
            else
                fail("NotHandled", Unsupported);
        });
        return;
    }
    HttpOptions options;
    options.connectTimeout = 10;
    options.totalTimeout = 10;
    // The path is appended as it stands, so serviceUrl has to bring its own trailing slash.
    http().post(
        settings.serviceUrl + "apple/auth", {{"account", settings.account}, {"client_id", settings.clientId}},
        options, [file = file_, fail, onSuccess](const HttpResponse& response) {
            const auto answer = response.ok() ? parseJson(response.body) : std::nullopt;
            const auto text = [&](const char* name) {
                if (!answer || !answer->is_object()) return std::string();
                const auto it = answer->find(name);
                return it != answer->end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            // text() gives an empty string for a failed request, unreadable JSON or a missing or
            // non-string member, so this one test covers them all. Name and e-mail may stay empty.
            if (text("user").empty() || text("id_token").empty()) {
                fail("Failed", "the identity provider did not sign in");
                return;
            }
            AppleCredential credential;
            credential.userId = text("user");
            credential.fullName = text("name");
            credential.email = text("email");
            credential.realUser = true;
            credential.identityToken = text("id_token");
            file.write("loginComplete", {{"userId", credential.userId}});
            if (onSuccess) onSuccess(credential);
        });
}

void AppleSignInService::credentialState(const std::string& userId,
                                         const std::function<void(AppleCredentialState)>& onState,
                                         const std::function<void(const std::string&)>& onError) {
    file_.write("credentialState", {{"userId", userId}});
    // Support is read at the time of the call, not when the answer is delivered.
    deliveries_.later([supported = isSupported(), onState, onError] {
        if (!supported) {
            if (onError) onError(Unsupported);
        } else if (onState) {
            onState(AppleCredentialState::Authorized);
        }
    });
}

}  // namespace q3d::sim
