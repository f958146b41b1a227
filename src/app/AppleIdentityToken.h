#pragma once
// The identity token of this run's Sign in with Apple, which proves the Apple id to the
// backend: sent with the login fields of requests made for that id, kept in memory only (it
// lasts minutes), never stored or logged.
#include <string>

namespace q3d::AppleIdentityToken {

void keep(const std::string& appleUserId, const std::string& token);
// The token proving appleUserId; "" when this run holds none for it.
std::string proving(const std::string& appleUserId);

}  // namespace q3d::AppleIdentityToken
