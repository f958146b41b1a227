#pragma once
// The simulated identity provider, run beside the backend as `kova-server identity`. It alone
// holds the key its login tokens are signed with: the game asks it for a token after its own
// login dialog, and the backend asks it what a token proves, the way a real provider's
// debug-token endpoint answers (so a real provider can take its place by address alone).
//   POST /login         form "account": {"access_token", "user_id", "name", "expires_at"}
//   GET  /debug_token?input_token=T: {"data": {"is_valid", "user_id", "app_id"}}
// An account's user id depends only on its name, so two devices logging in as "alice" are the
// same person.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/json.h"

namespace httplib {
class Server;
}

namespace kova {

class IdentityService {
  public:
    static constexpr std::int64_t TokenLifetimeSeconds = 3600;
    static constexpr std::size_t MaxAccountLength = 40;
    static constexpr const char* AppId = "quillo";

    using UnixClock = std::function<std::int64_t()>;

    // A fresh random signing key, never written anywhere.
    explicit IdentityService(UnixClock clock = {});

    // The account's user id: 15 digits, the same for the same name everywhere (names are
    // compared without case and surrounding spaces). "" for an empty name.
    static std::string userIdFor(const std::string& account);
    // "alice" shows as "Alice".
    static std::string displayNameFor(const std::string& account);

    q3d::Json login(const std::string& account) const;
    q3d::Json debugToken(const std::string& token) const;

    void route(httplib::Server& http) const;

  private:
    std::string key_;
    UnixClock clock_;
};

}  // namespace kova
