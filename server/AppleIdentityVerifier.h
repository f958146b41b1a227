#pragma once
// Which Apple user an identity token proves, for the backend: the token is checked against the
// identity provider's published key set, fetched on first use and kept. A token signed by a key
// the kept set lacks (the provider rotated its key) fetches the set again, at most once per
// RefetchInterval, so tokens with made-up key ids cannot make the server hammer the provider.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "PublicKeySet.h"

namespace kova {

class AppleIdentityVerifier {
  public:
    static constexpr std::int64_t RefetchIntervalSeconds = 60;
    static constexpr int TimeoutSeconds = 2;

    // The key set's text; nullopt when the provider could not be asked.
    using Fetch = std::function<std::optional<std::string>()>;
    using UnixClock = std::function<std::int64_t()>;

    AppleIdentityVerifier(Fetch fetch, std::string issuer, std::string appId, UnixClock clock = {});
    // GET keysUrl ("http://host:port/path"; throws std::runtime_error for another form).
    static Fetch overHttp(const std::string& keysUrl);

    // The token's subject when it is valid for this app; nullopt otherwise.
    std::optional<std::string> appleUser(const std::string& token);

  private:
    // Fetches when allowed; false when it was not (too soon) or failed.
    bool refetch(std::int64_t now);

    Fetch fetch_;
    std::string issuer_;
    std::string appId_;
    UnixClock clock_;
    std::mutex mutex_;
    PublicKeySet keys_;
    std::optional<std::int64_t> fetchedAt_;
};

}  // namespace kova
