#pragma once
// A kova backend on a fresh database for each test, run once on SQLite and once on
// PostgreSQL (skipped, saying why, where PostgreSQL is not installed). The clock is the
// test's: `now` starts at a fixed Wednesday.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "IdentityToken.h"
#include "KovaBackend.h"
#include "TestDatabase.h"
#include "protocol/UserProfile.h"

namespace kova::test {

// The key of the fixture's stand-in for the identity provider, which vouches for tokens signed
// with it (SocialToken.h).
inline constexpr const char* providerKey = "test-secret";
// What the fixture's backend expects of an identity token.
inline constexpr const char* appleIssuer = "kova-identity-test";
inline constexpr const char* appleAppId = "quillo";

// The fixture's identity provider's key pair (made once per test process: RSA takes a while).
const SigningKey& appleKey();

class BackendFixture : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A form with the login fields the game sends for this user (guest unless facebookId) and,
    // as the game does, the credential the backend issued to the user, if any.
    q3d::FormCodec::Fields form(const std::string& apiSubType, const std::string& data,
                                const std::string& userId, const std::string& facebookId = "",
                                const std::string& token = "") const;
    // Keeps a credential the answer issues, for the profile it carries.
    Answer call(const std::string& path, const q3d::FormCodec::Fields& fields,
                const std::string& address = "127.0.0.1");
    // The credential issued to userId so far ("" when none).
    std::string credentialOf(const std::string& userId) const;
    // Forgets userId's credential: the next form for userId is sent without one.
    void forgetCredential(const std::string& userId) { credentials_.erase(userId); }
    // A valid token for a Facebook id, an hour from now.
    std::string tokenFor(const std::string& facebookId) const;
    // The claims of a valid identity token for an Apple id, ten minutes from now.
    IdentityClaims appleClaims(const std::string& appleId) const;
    // An identity token of appleKey() for an Apple id, valid unless the claims say otherwise.
    std::string appleTokenFor(const std::string& appleId) const {
        return IdentityToken::sign(appleClaims(appleId), appleKey());
    }

    // A fresh guest profile with fixed values.
    static q3d::UserProfile guest(const std::string& userId, int curLevel = 1);
    Answer save(const q3d::UserProfile& p, const std::string& facebookId = "", const std::string& token = "");
    // The stored profile as the server answers a save of nothing new (through the database).
    std::optional<q3d::UserProfile> stored(const std::string& userId);

    SqlDatabase& db() { return *db_; }
    KovaBackend& backend() { return *backend_; }

    q3d::DateTime now{2026, 12, 23, 12, 0, 0};
    ServerSettings settings;

  private:
    std::map<std::string, std::string> credentials_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<SqlDatabase> db_;
    std::unique_ptr<KovaBackend> backend_;
};

}  // namespace kova::test
