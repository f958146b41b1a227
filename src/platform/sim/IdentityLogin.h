#pragma once
// The simulated social login's way to its identity provider (`kova-server identity`, at
// socialLogin.serviceUrl): a POST of the account to "login", answered with the account's user
// id, display name and access token. The game holds no key: the provider signs.
#include <functional>
#include <string>

#include "platform/sim/SocialLoginService.h"

namespace q3d::sim {

void logInAtIdentityProvider(const std::string& account,
                             std::function<void(SocialLoginService::IssuedLogin)> done);

}  // namespace q3d::sim
