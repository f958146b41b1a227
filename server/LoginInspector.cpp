/*
 * Tells which Facebook user a token proves by asking the provider over HTTP, and keeps the answer
 * under the token's digest. facebookUser tries the kept answers first and calls ask when none is
 * fresh. An empty outer optional from ask means no usable answer came; an empty inner one means
 * the provider did not vouch for the token, and that is kept just as a user is.
 */
#include "LoginInspector.h"

#include <httplib.h>

#include "Credentials.h"
#include "platform/json.h"

namespace kova {

// appToken_ reads the member appId_, as the parameter has been moved from by then; appId_ must
// stay declared before appToken_.
HttpLoginInspector::HttpLoginInspector(const std::string& inspectUrl, std::string appId,
                                       const std::string& appSecret)
    : url_(ProviderUrl::parse(inspectUrl, "socialLogin.inspectUrl")),
      appId_(std::move(appId)),
      appToken_(appId_ + "|" + appSecret) {}

std::optional<std::string> HttpLoginInspector::facebookUser(const std::string& token) {
    const std::string key = Credentials::digest(token);
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(mutex_);
        if (const auto it = kept_.find(key); it != kept_.end() && now - it->second.at < KeptFor)
            return it->second.user;
    }
    // Asked without the lock, so a slow provider does not hold up other tokens; two threads with
    // the same new token may both ask.
    const auto answer = ask(token);
    if (!answer) return std::nullopt;  // not reached: asked again next time
    const std::lock_guard lock(mutex_);
    // Stale entries are otherwise only overwritten, so this bounds the map; clearing it costs no
    // more than asking again.
    if (kept_.size() >= MaxKept) kept_.clear();
    kept_[key] = Kept{*answer, now};
    return *answer;
}

std::optional<std::optional<std::string>> HttpLoginInspector::ask(const std::string& token) const {
    httplib::Client client(url_.origin);
    client.set_connection_timeout(TimeoutSeconds, 0);
    client.set_read_timeout(TimeoutSeconds, 0);
    const auto res = client.Get(
        url_.path, httplib::Params{{"input_token", token}, {"access_token", appToken_}}, httplib::Headers{});
    if (!res || res->status != 200) return std::nullopt;
    const auto answer = q3d::parseJson(res->body);
    if (!answer || !answer->is_object() || !answer->contains("data")) return std::nullopt;
    const q3d::Json& data = (*answer)["data"];
    const std::optional<std::string> nobody;
    if (!data.is_object()) return nobody;
    const auto valid = data.find("is_valid");
    if (valid == data.end() || *valid != true) return nobody;
    const auto app = data.find("app_id");
    if (app == data.end() || *app != appId_) return nobody;
    const auto user = data.find("user_id");
    if (user == data.end() || !user->is_string()) return nobody;
    return user->get<std::string>();
}

}  // namespace kova
