#pragma once
// What the backend asks the identity provider: which Facebook user an access token proves.
// The backend holds no key of the provider's; it asks, as a real provider's debug-token
// endpoint is asked, and keeps each answer a minute.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "ProviderUrl.h"

namespace kova {

class LoginInspector {
  public:
    virtual ~LoginInspector() = default;
    // The user the token proves; nullopt for a token the provider does not vouch for (or
    // when it cannot be asked).
    virtual std::optional<std::string> facebookUser(const std::string& token) = 0;
};

// Asks "<inspectUrl>?input_token=…&access_token=APPID|SECRET" over HTTP, as the app registered
// with the provider; a token the provider issued to another app proves nothing here.
class HttpLoginInspector final : public LoginInspector {
  public:
    static constexpr std::chrono::seconds KeptFor{60};
    static constexpr std::size_t MaxKept = 100000;
    static constexpr int TimeoutSeconds = 2;

    // inspectUrl: "http://host:port/debug_token"; throws std::runtime_error for another form.
    HttpLoginInspector(const std::string& inspectUrl, std::string appId, const std::string& appSecret);
    std::optional<std::string> facebookUser(const std::string& token) override;

  private:
    struct Kept {
        std::optional<std::string> user;
        std::chrono::steady_clock::time_point at;
    };
    // The provider's word (a user, or none); nullopt when it could not be asked.
    std::optional<std::optional<std::string>> ask(const std::string& token) const;

    ProviderUrl url_;
    std::string appId_;
    std::string appToken_;  // never logged
    std::mutex mutex_;
    std::unordered_map<std::string, Kept> kept_;  // by the token's digest
};

}  // namespace kova
