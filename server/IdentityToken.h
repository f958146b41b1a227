#pragma once
// Identity tokens: compact JSON Web Tokens signed RS256 by the identity provider (SigningKey)
// and checked by the backend against the provider's published key set. A token proves its
// subject (the Apple-like user id) to one app (the audience) from one issuer until it expires.
// No part of a token may be logged.
#include <cstdint>
#include <string>
#include <string_view>

#include "PublicKeySet.h"
#include "SigningKey.h"

namespace kova {

struct IdentityClaims {
    std::string issuer;          // "iss"
    std::string audience;        // "aud": the app the token is for
    std::string subject;         // "sub": the user
    std::int64_t issuedAt = 0;   // "iat", Unix seconds
    std::int64_t expiresAt = 0;  // "exp", Unix seconds
    std::string email;           // "email", maybe empty
};

struct IdentityToken {
    enum class Check { Valid, UnknownKey, Invalid };
    struct Verified {
        Check check = Check::Invalid;
        std::string subject;  // when Valid
    };

    static std::string sign(const IdentityClaims& claims, const SigningKey& key);
    // Valid: the header names RS256 and a key of the set, the signature checks out under it, the
    // issuer and audience are the ones expected, nowUnix is before the expiry and the subject is
    // not empty. UnknownKey: well formed, but signed by a key the set does not hold (yet).
    static Verified verify(std::string_view token, const PublicKeySet& keys, std::string_view issuer,
                           std::string_view audience, std::int64_t nowUnix);
};

}  // namespace kova
