#pragma once
// Keyed digests: the signatures of the tokens the simulated identity provider issues and the
// backend checks. One implementation per platform: OpenSSL on the desktop and the server,
// nettle in the browser.
#include <string>
#include <string_view>

namespace q3d {

// HMAC-SHA256 of message under key: 32 raw bytes.
std::string hmacSha256(std::string_view key, std::string_view message);

// a == b, in a time that tells nothing of where they differ (signatures are compared with it).
bool equalInConstantTime(std::string_view a, std::string_view b);

}  // namespace q3d
