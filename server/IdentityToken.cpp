/*
 * Writes and checks signed tokens of three base64url parts joined by dots: header, payload and
 * signature. sign() signs the first two parts, already encoded, as one text, and verify() checks
 * the signature over those same characters as received before it looks at any claim. Failure is
 * reported by value: a return of {} is Check::Invalid with an empty subject.
 */
#include "IdentityToken.h"

#include <optional>

#include "Base64Url.h"
#include "platform/json.h"

namespace kova {

namespace {

// Only a JSON object passes, so verify() can look up members in the result without checking its
// type again.
std::optional<q3d::Json> jsonPart(std::string_view part) {
    const auto text = Base64Url::decode(part);
    if (!text) return std::nullopt;
    auto json = q3d::parseJson(*text);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

// "aud" is one text or a list of them.
bool names(const q3d::Json& aud, std::string_view audience) {
    if (aud.is_string()) return aud.get<std::string>() == audience;
    if (!aud.is_array()) return false;
    // Entries that are not text are passed over, and an empty list matches no audience.
    for (const q3d::Json& a : aud)
        if (a.is_string() && a.get<std::string>() == audience) return true;
    return false;
}

}  // namespace

std::string IdentityToken::sign(const IdentityClaims& claims, const SigningKey& key) {
    q3d::Json payload = {{"iss", claims.issuer},
                         {"aud", claims.audience},
                         {"sub", claims.subject},
                         {"iat", claims.issuedAt},
                         {"exp", claims.expiresAt}};
    if (!claims.email.empty()) payload["email"] = claims.email;
    const q3d::Json header = {{"alg", "RS256"}, {"kid", key.keyId()}, {"typ", "JWT"}};
    const std::string signedPart =
        Base64Url::encode(q3d::dumpCompact(header)) + "." + Base64Url::encode(q3d::dumpCompact(payload));
    return signedPart + "." + Base64Url::encode(key.sign(signedPart));
}

IdentityToken::Verified IdentityToken::verify(std::string_view token, const PublicKeySet& keys,
                                              std::string_view issuer, std::string_view audience,
                                              std::int64_t nowUnix) {
    const std::size_t first = token.find('.');
    const std::size_t last = token.rfind('.');
    // At least two dots are needed: in "a.b.c" first is 1 and last is 3, so the payload is the one
    // character at 2.
    if (first == std::string_view::npos || first == last) return {};
    const auto header = jsonPart(token.substr(0, first));
    const auto payload = jsonPart(token.substr(first + 1, last - first - 1));
    const auto signature = Base64Url::decode(token.substr(last + 1));
    if (!header || !payload || !signature) return {};
    // The algorithm is the one expected, never the one the token asks for.
    const auto alg = header->find("alg");
    const auto kid = header->find("kid");
    if (alg == header->end() || *alg != "RS256" || kid == header->end() || !kid->is_string()) return {};
    const std::string keyId = kid->get<std::string>();
    // Returned before the signature and claims are checked, so UnknownKey says nothing about
    // whether the token is genuine.
    if (!keys.has(keyId)) return {Check::UnknownKey, ""};
    if (!keys.verify(keyId, token.substr(0, last), *signature)) return {};

    const q3d::Json& p = *payload;
    const auto iss = p.find("iss");
    const auto aud = p.find("aud");
    const auto exp = p.find("exp");
    const auto sub = p.find("sub");
    if (iss == p.end() || *iss != issuer || aud == p.end() || !names(*aud, audience)) return {};
    // The expiry second itself is too late: with exp 1600, a clock of 1599 passes and 1600 does
    // not.
    if (exp == p.end() || !exp->is_number_integer() || nowUnix >= exp->get<std::int64_t>()) return {};
    if (sub == p.end() || !sub->is_string() || sub->get<std::string>().empty()) return {};
    return {Check::Valid, sub->get<std::string>()};
}

}  // namespace kova
