#pragma once
// Access tokens of the simulated identity service (IdentityService.h), the only holder of the
// key they are signed with. The game sends them as "fbAccessToken"; the backend asks the
// service what a token proves, as it would ask a real provider. Form: "kst1.<user id in hex>.
// <expiry, Unix seconds>.<HMAC-SHA256 in hex>", the HMAC over everything before its own dot.
// No part of a token may be logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kova {

struct SocialToken {
    // A token proving userId until expiresAtUnix; "" when the secret or the id is empty
    // (an unconfigured service issues nothing).
    static std::string issue(std::string_view userId, std::int64_t expiresAtUnix, std::string_view secret);
    // The user id the token proves: the signature matches under secret and nowUnix is before
    // the expiry. nullopt for anything else, an empty secret included.
    static std::optional<std::string> verify(std::string_view token, std::string_view secret,
                                             std::int64_t nowUnix);
};

}  // namespace kova
