// Identity tokens against a key set: what makes one valid, and how the backend's verifier
// follows the provider's key set.
#include <gtest/gtest.h>

#include "AppleIdentityVerifier.h"
#include "Base64Url.h"
#include "IdentityToken.h"

namespace kova::test {
namespace {

// Signs tokens with freshly generated keys and checks them in two layers. IdentityToken::verify is
// given a key set and a time and judges a single token; AppleIdentityVerifier fetches the key set
// itself, keeps it, and decides when to ask again. The verifier tests put a lambda in place of the
// provider and count its calls, with a clock variable they move by hand. Key A is the published
// key throughout, and key B the one a set lacks or gains.
const SigningKey& keyA() {
    static const SigningKey k = SigningKey::generate();
    return k;
}
const SigningKey& keyB() {
    static const SigningKey k = SigningKey::generate();
    return k;
}

std::string keySetOf(std::initializer_list<const SigningKey*> keys) {
    q3d::Json list = q3d::Json::array();
    for (const SigningKey* k : keys) list.push_back(k->publicJwk());
    return q3d::dumpCompact(q3d::Json{{"keys", list}});
}

// A fixed time, so that expiry does not depend on when the tests run.
constexpr std::int64_t now = 1'900'000'000;

// Passes every check until ten minutes after `now`. Tests copy it and change one field, so a
// refusal has one possible cause.
IdentityClaims valid() { return {"iss-1", "quillo", "000111.abc.0222", now - 5, now + 600, ""}; }

// The token with its payload replaced, the signature kept.
std::string withPayload(const std::string& token, const q3d::Json& payload) {
    // The header keeps its trailing dot and the signature its leading one, so the new payload fits
    // between them. The signature covers the old payload and can no longer match.
    const std::size_t first = token.find('.'), last = token.rfind('.');
    const std::string header = token.substr(0, first + 1);
    const std::string signature = token.substr(last);
    return header + Base64Url::encode(q3d::dumpCompact(payload)) + signature;
}

TEST(IdentityTokenTest, OnlyASignedUnexpiredTokenForThisAppFromThisIssuerIsValid) {
    const PublicKeySet keys = *PublicKeySet::parse(keySetOf({&keyA()}));
    const std::string good = IdentityToken::sign(valid(), keyA());
    // Signs again after the edit, so the signature is right and the changed claim alone causes the
    // refusal.
    const auto changed = [](auto edit) {
        IdentityClaims c = valid();
        edit(c);
        return IdentityToken::sign(c, keyA());
    };
    const std::size_t dot1 = good.find('.'), dot2 = good.rfind('.');
    const std::string payloadPart = good.substr(dot1 + 1, dot2 - dot1 - 1);
    const std::string signaturePart = good.substr(dot2 + 1);
    // Names key A's id, so the key is found and the algorithm is what gets refused. The result
    // ends in a dot with an empty signature; the HS256 case appends the original one.
    const auto headed = [&](const std::string& alg) {
        return Base64Url::encode(R"({"alg":")" + alg + R"(","kid":")" + keyA().keyId() + R"("})") + "." +
               payloadPart + ".";
    };
    // The expired case sets expiresAt to exactly `now`: a token is no longer valid in the second
    // it expires. UnknownKey is expected just for key B, because that is the answer a verifier can
    // act on by fetching the keys again.
    const struct {
        std::string token;
        IdentityToken::Check check;
        const char* why;
    } cases[] = {
        {good, IdentityToken::Check::Valid, "valid"},
        {changed([](IdentityClaims& c) { c.audience = "another-app"; }), IdentityToken::Check::Invalid,
         "aud"},
        {changed([](IdentityClaims& c) { c.issuer = "iss-2"; }), IdentityToken::Check::Invalid, "iss"},
        {changed([](IdentityClaims& c) { c.expiresAt = now; }), IdentityToken::Check::Invalid, "expired"},
        {changed([](IdentityClaims& c) { c.subject = ""; }), IdentityToken::Check::Invalid, "no subject"},
        {withPayload(good,
                     {{"iss", "iss-1"}, {"aud", "quillo"}, {"sub", "someone-else"}, {"exp", now + 600}}),
         IdentityToken::Check::Invalid, "another sub under the same signature"},
        {[&] {
             std::string bad = good;
             // A character inside the signature, not its last one, whose low bits may be unused
             // and decode to the same bytes. Swapping A and B stays within the Base64Url alphabet.
             char& c = bad[good.rfind('.') + 10];
             c = c == 'A' ? 'B' : 'A';
             return bad;
         }(),
         IdentityToken::Check::Invalid, "a changed signature"},
        {IdentityToken::sign(valid(), keyB()), IdentityToken::Check::UnknownKey, "a key the set lacks"},
        {headed("none"), IdentityToken::Check::Invalid, "alg none"},
        {headed("HS256") + signaturePart, IdentityToken::Check::Invalid, "alg HS256"},
        {"", IdentityToken::Check::Invalid, "empty"},
        {"a.b.c", IdentityToken::Check::Invalid, "not base64 JSON"},
        {good + ".x", IdentityToken::Check::Invalid, "four parts"},
    };
    for (const auto& c : cases) {
        const auto verified = IdentityToken::verify(c.token, keys, "iss-1", "quillo", now);
        EXPECT_EQ(verified.check, c.check) << c.why;
        if (c.check == IdentityToken::Check::Valid) {
            EXPECT_EQ(verified.subject, valid().subject);
        }
    }
}

TEST(IdentityTokenTest, KeySetsKeepOnlyUsableRsaKeys) {
    q3d::Json jwk = keyA().publicJwk();
    q3d::Json ec = jwk;
    ec["kty"] = "EC";
    q3d::Json enc = keyB().publicJwk();
    enc["use"] = "enc";
    q3d::Json broken = jwk;
    broken["kid"] = "broken";
    broken["n"] = "AQAB";
    // Five entries and one survivor: the others have the wrong key type, the wrong use, a modulus
    // of three bytes, or are no object at all. A bad entry is dropped without spoiling the set.
    const auto set = PublicKeySet::parse(q3d::dumpCompact(q3d::Json{{"keys", {jwk, ec, enc, broken, 7}}}));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->size(), 1u);
    EXPECT_TRUE(set->has(keyA().keyId()));
    for (const char* notASet : {"", "[]", R"({"keys": 1})", "{"}) EXPECT_FALSE(PublicKeySet::parse(notASet));
}

TEST(IdentityTokenTest, AnUnknownKeyIdFetchesTheKeySetAgainOncePerInterval) {
    std::int64_t clock = now;
    int fetches = 0;
    std::string published = keySetOf({&keyA()});
    // The fetcher and the clock capture by reference, so the test can rotate the keys, move the
    // time and count fetches while the verifier lives.
    AppleIdentityVerifier verifier(
        [&]() -> std::optional<std::string> {
            ++fetches;
            return published;
        },
        "iss-1", "quillo", [&] { return clock; });
    EXPECT_EQ(verifier.appleUser(IdentityToken::sign(valid(), keyA())), valid().subject);
    EXPECT_EQ(verifier.appleUser(IdentityToken::sign(valid(), keyA())), valid().subject);
    EXPECT_EQ(fetches, 1) << "the set is kept";

    // The provider rotates to key B: its first token fetches the set again.
    clock += AppleIdentityVerifier::RefetchIntervalSeconds;
    published = keySetOf({&keyA(), &keyB()});
    // This token still expires at `now` + 600 while the clock has moved on by one interval, so the
    // test relies on the interval being shorter than 600 seconds.
    EXPECT_EQ(verifier.appleUser(IdentityToken::sign(valid(), keyB())), valid().subject);
    EXPECT_EQ(fetches, 2);

    // Tokens under made-up key ids fetch nothing more within the interval.
    IdentityClaims later = valid();
    // Lasts beyond the next clock step too, which leaves the unknown key as the sole reason for
    // refusal.
    later.expiresAt = clock + 3600;
    const SigningKey unknown = SigningKey::generate();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(verifier.appleUser(IdentityToken::sign(later, unknown)));
    EXPECT_EQ(fetches, 2);
    clock += AppleIdentityVerifier::RefetchIntervalSeconds;
    // One interval later a single fetch is allowed again. The published set still lacks the key,
    // so the token stays refused.
    EXPECT_FALSE(verifier.appleUser(IdentityToken::sign(later, unknown)));
    EXPECT_EQ(fetches, 3);
}

TEST(IdentityTokenTest, AnUnreachableProviderProvesNothingAndIsAskedAgainLater) {
    std::int64_t clock = now;
    int fetches = 0;
    bool up = false;
    AppleIdentityVerifier verifier(
        [&]() -> std::optional<std::string> {
            ++fetches;
            if (!up) return std::nullopt;
            return keySetOf({&keyA()});
        },
        "iss-1", "quillo", [&] { return clock; });
    EXPECT_FALSE(verifier.appleUser(IdentityToken::sign(valid(), keyA())));
    // A failed fetch starts the interval as well: the second token is refused without asking the
    // provider again.
    EXPECT_FALSE(verifier.appleUser(IdentityToken::sign(valid(), keyA())));
    EXPECT_EQ(fetches, 1);
    up = true;
    clock += AppleIdentityVerifier::RefetchIntervalSeconds;
    IdentityClaims later = valid();
    // Counted from the moved clock, so the token is still fresh when the provider is back.
    later.expiresAt = clock + 600;
    EXPECT_EQ(verifier.appleUser(IdentityToken::sign(later, keyA())), valid().subject);
    EXPECT_EQ(fetches, 2);
}

}  // namespace
}  // namespace kova::test
