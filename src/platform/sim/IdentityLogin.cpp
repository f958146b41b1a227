/*
 * Logs an account in with one HTTP post and hands the outcome to `done` as an IssuedLogin,
 * failures included, so callers have to look at its error. `done` must not be empty, since it is
 * called unchecked. Without a configured provider it runs before the function returns.
 */
#include "platform/sim/IdentityLogin.h"

#include <utility>

#include "platform/config.h"
#include "platform/http.h"
#include "platform/json.h"

namespace q3d::sim {

namespace {

SocialLoginService::IssuedLogin refused(std::string why) {
    SocialLoginService::IssuedLogin none;
    none.error = std::move(why);
    return none;
}

}  // namespace

void logInAtIdentityProvider(const std::string& account,
                             std::function<void(SocialLoginService::IssuedLogin)> done) {
    const std::string base = config().socialLogin.serviceUrl;
    if (base.empty()) {
        done(refused("socialLogin.serviceUrl names no identity provider"));
        return;
    }
    HttpOptions options;
    options.connectTimeout = 10;
    options.totalTimeout = 10;
    // base has to end in a slash, as "login" is appended directly.
    http().post(base + "login", {{"account", account}}, options,
                [done = std::move(done)](const HttpResponse& response) {
                    const auto answer = response.ok() ? parseJson(response.body) : std::nullopt;
                    if (!answer || !answer->is_object()) {
                        done(refused("the identity provider did not answer the login"));
                        return;
                    }
                    // A missing member becomes an empty string; an error the provider names is
                    // passed on beside the other fields.
                    done({.userId = answer->value("user_id", std::string()),
                          .name = answer->value("name", std::string()),
                          .accessToken = answer->value("access_token", std::string()),
                          .error = answer->value("error", std::string())});
                });
}

}  // namespace q3d::sim
