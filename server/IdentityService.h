#pragma once
// The simulated identity provider, run beside the backend as `kova-server identity`. It alone
// holds the keys its tokens are signed with, and answers as the real providers do, so a real
// one can take its place by address alone:
//   POST /login          form "account": a social login {"access_token", "user_id", "name",
//                        "expires_at"}, its token signed with a key made afresh at each start
//   GET  /debug_token?input_token=T&access_token=APPID|SECRET: {"data": {"is_valid", "user_id",
//                        "app_id"}}; without the app's own token, 400 {"error": {...}}
//   POST /apple/auth     form "account", "client_id": a Sign in with Apple {"id_token", "user",
//                        "name", "email"}, the identity token signed RS256 with the key pair kept
//                        in the provider's data folder (SigningKey.h)
//   GET  /apple/keys     the public key set those tokens are checked against
// An account's user ids depend only on its name, so two devices logging in as "alice" are the
// same person.
#include <cstdint>
#include <functional>
#include <string>

#include "SigningKey.h"
#include "platform/json.h"

namespace httplib {
class Server;
}

namespace kova {

// The provider's settings file: {"app": {"id": "quillo", "secret": "…"}, "issuer": "…"}. The app
// is the one registered with the provider: its secret proves the backend's inspections, its id
// is the audience of the identity tokens.
struct IdentitySettings {
    std::string appId = "quillo";
    std::string appSecret;
    std::string issuer = "kova-identity";

    // Throws std::runtime_error for a file that is not valid (a missing secret included).
    static IdentitySettings load(const std::string& path);
    static IdentitySettings parse(const std::string& text);
};

class IdentityService {
  public:
    static constexpr std::int64_t TokenLifetimeSeconds = 3600;
    static constexpr std::int64_t IdentityTokenLifetimeSeconds = 600;
    static constexpr std::size_t MaxAccountLength = 40;

    using UnixClock = std::function<std::int64_t()>;

    // The social login's key is random, never written anywhere; `appleKey` signs identity tokens.
    IdentityService(IdentitySettings settings, SigningKey appleKey, UnixClock clock = {});

    // The account's user id: 15 digits, the same for the same name everywhere (names are
    // compared without case and surrounding spaces). "" for an empty name.
    static std::string userIdFor(const std::string& account);
    // The account's Apple-like user id ("000123.<32 hex>.0456"); "" for an empty name.
    static std::string appleUserIdFor(const std::string& account);
    // "alice" shows as "Alice".
    static std::string displayNameFor(const std::string& account);

    q3d::Json login(const std::string& account) const;
    // appToken: "APPID|SECRET" of the registered app; an error object for any other.
    q3d::Json debugToken(const std::string& token, const std::string& appToken) const;
    q3d::Json appleSignIn(const std::string& account, const std::string& clientId) const;
    q3d::Json keySet() const;

    void route(httplib::Server& http) const;

  private:
    IdentitySettings settings_;
    SigningKey appleKey_;
    std::string key_;
    UnixClock clock_;
};

}  // namespace kova
