#pragma once
// Access tokens of the simulated social-login service. The service issues them, the game
// sends them as "fbAccessToken", and the backend checks that a token proves the Facebook id
// it comes with. Form: "kst1.<user id in hex>.<expiry, Unix seconds>.<HMAC-SHA256 in hex>",
// the HMAC keyed with the shared secret ("socialLogin.tokenSecret") over everything before
// its own dot. No part of a token may be logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace q3d {

struct SocialToken {
    // A token proving userId until expiresAtUnix; "" when the secret or the id is empty
    // (an unconfigured service issues nothing).
    static std::string issue(std::string_view userId, std::int64_t expiresAtUnix, std::string_view secret);
    // The user id the token proves: the signature matches under secret and nowUnix is before
    // the expiry. nullopt for anything else, an empty secret included.
    static std::optional<std::string> verify(std::string_view token, std::string_view secret,
                                             std::int64_t nowUnix);
};

}  // namespace q3d
