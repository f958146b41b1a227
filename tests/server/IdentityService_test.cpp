// The simulated identity provider: who an account is, that only its own tokens, while they
// last, are vouched for, and only to the app that proves itself.
#include <gtest/gtest.h>

#include "IdentityService.h"
#include "IdentityToken.h"

namespace kova::test {
namespace {

// Calls IdentityService in process, with no HTTP between. The tests share these settings and one
// signing key, and those about expiry pass a clock of their own. They follow a login from the
// account name to a token and on to its inspection, then do the same for Apple sign-in, where the
// proof is a signature checked against the published key set. Only the secret is set here, so the
// app id and the issuer the tests expect are the defaults.
IdentitySettings settings() {
    IdentitySettings s;
    s.appSecret = "app-secret";
    return s;
}

// Generated once, at the first call, and shared by the tests, since making an RSA key pair is
// slow.
const SigningKey& key() {
    static const SigningKey k = SigningKey::generate();
    return k;
}

// The token an app proves itself with: its id, a bar and its secret.
const std::string appToken = "quillo|app-secret";

TEST(IdentityServiceTest, AnAccountsUserIdsDependOnlyOnItsName) {
    const std::string alice = IdentityService::userIdFor("alice");
    // Compared with a literal and not with a second call, so that any change to the derivation
    // shows up here.
    EXPECT_EQ(alice, "679529149266183") << "the same on every machine and build";
    EXPECT_EQ(IdentityService::userIdFor(" Alice "), alice);
    EXPECT_NE(IdentityService::userIdFor("bob"), alice);
    EXPECT_EQ(IdentityService::userIdFor("   "), "");
    EXPECT_EQ(IdentityService::displayNameFor("alice"), "Alice");
    const std::string apple = IdentityService::appleUserIdFor("alice");
    // Three parts of 6, 32 and 4 characters with one character between them, 44 in all.
    EXPECT_EQ(apple.size(), 6u + 1 + 32 + 1 + 4) << apple;
    EXPECT_EQ(IdentityService::appleUserIdFor("ALICE "), apple);
    EXPECT_NE(IdentityService::appleUserIdFor("bob"), apple);
}

TEST(IdentityServiceTest, OnlyItsOwnTokensAreValidAndOnlyUntilTheyExpire) {
    std::int64_t now = 1'900'000'000;
    // The clock reads `now` by reference, so raising the variable later ages the token without
    // waiting.
    const IdentityService provider(settings(), key(), [&] { return now; });
    const q3d::Json login = provider.login("alice");
    ASSERT_EQ(login.value("user_id", ""), IdentityService::userIdFor("alice"));
    EXPECT_EQ(login.value("name", ""), "Alice");
    const std::string token = login.value("access_token", "");

    const q3d::Json inspected = provider.debugToken(token, appToken).at("data");
    EXPECT_EQ(inspected.at("is_valid"), true);
    EXPECT_EQ(inspected.at("user_id"), IdentityService::userIdFor("alice"));
    EXPECT_EQ(inspected.at("app_id"), "quillo");

    // Settings and signing key are the same as the first provider's, yet the token is refused:
    // access tokens are tied to the instance that issued them, not to the shared key pair.
    const IdentityService another(settings(), key(), [&] { return now; });
    EXPECT_EQ(another.debugToken(token, appToken).at("data").at("is_valid"), false) << "another key";
    EXPECT_EQ(provider.debugToken("", appToken).at("data").at("is_valid"), false);
    EXPECT_FALSE(provider.debugToken("", appToken).at("data").contains("user_id"));
    // Exactly one lifetime after the login. The end is exclusive: at this second the token is
    // already invalid.
    now += IdentityService::TokenLifetimeSeconds;
    EXPECT_EQ(provider.debugToken(token, appToken).at("data").at("is_valid"), false) << "expired";
}

TEST(IdentityServiceTest, InspectionNeedsTheAppsOwnToken) {
    const IdentityService provider(settings(), key());
    const std::string token = provider.login("alice").value("access_token", "");
    // Near misses, among them an empty secret, one letter in the wrong case and a bar too many:
    // the whole string has to match.
    for (const std::string& wrong :
         {std::string(""), std::string("quillo"), std::string("quillo|"), std::string("quillo|app-secreT"),
          std::string("other|app-secret"), std::string("quillo|app-secret|")}) {
        const q3d::Json answer = provider.debugToken(token, wrong);
        // An app that fails to prove itself gets an error and no data, while a bad login token
        // from a proven app gets data with is_valid false.
        EXPECT_FALSE(answer.contains("data")) << wrong;
        EXPECT_EQ(answer.at("error").at("code"), 190) << wrong;
    }
}

TEST(IdentityServiceTest, AppleSignInIsAnIdentityTokenItsKeySetProves) {
    const std::int64_t now = 1'900'000'000;
    const IdentityService provider(settings(), key(), [&] { return now; });
    const q3d::Json signIn = provider.appleSignIn("alice", "quillo");
    const std::string user = IdentityService::appleUserIdFor("alice");
    EXPECT_EQ(signIn.value("user", ""), user);
    EXPECT_EQ(signIn.value("name", ""), "Alice");
    // The key set goes through its text form, as it would on its way to a backend, so writing and
    // parsing are covered too.
    const auto keys = PublicKeySet::parse(q3d::dumpCompact(provider.keySet()));
    ASSERT_TRUE(keys);
    const auto verified =
        IdentityToken::verify(signIn.value("id_token", ""), *keys, "kova-identity", "quillo", now);
    EXPECT_EQ(verified.check, IdentityToken::Check::Valid);
    EXPECT_EQ(verified.subject, user);
    // "d" is the JWK member for an RSA private exponent. The quotes in the search keep a letter d
    // inside another value from matching.
    EXPECT_EQ(provider.keySet().dump().find("\"d\""), std::string::npos)
        << "the private exponent is published";

    EXPECT_TRUE(provider.appleSignIn("alice", "another-app").contains("error"));
}

TEST(IdentityServiceTest, NamesThatAreNoAccountGetNoLogin) {
    const IdentityService provider(settings(), key());
    // Empty, blank and too long. The message prints the length because blanks would not show.
    for (const std::string& name : {std::string(""), std::string("  "), std::string(41, 'a')}) {
        EXPECT_TRUE(provider.login(name).contains("error")) << name.size();
        EXPECT_TRUE(provider.appleSignIn(name, "quillo").contains("error")) << name.size();
    }
}

TEST(IdentityServiceTest, SettingsNeedTheAppsSecret) {
    EXPECT_EQ(IdentitySettings::parse(R"({"app": {"id": "q", "secret": "s"}, "issuer": "i"})").appSecret,
              "s");
    // In turn: no app, no secret, an empty issuer, an array for an object, and a secret that is a
    // number. Any exception type outside std::runtime_error fails the test as well.
    for (const char* bad : {"{}", R"({"app": {"id": "q"}})", R"({"app": {"secret": "s"}, "issuer": ""})",
                            "[]", R"({"app": {"secret": 5}})"})
        EXPECT_THROW(IdentitySettings::parse(bad), std::runtime_error) << bad;
}

}  // namespace
}  // namespace kova::test
