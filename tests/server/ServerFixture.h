#pragma once
// A started kova-server on an empty database of the test's kind, with a settings file of
// the test's (written before start()).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServerProcess.h"
#include "TestDatabase.h"

namespace kova::test {

// A new player's profile at a level, as the game's save sends it.
std::string profileJson(const std::string& userId, int curLevel);

class ServerFixture : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server with these settings (JSON), by default those of a server that asks
    // the test's identity provider about logins; false when it did not come up.
    bool startServer(const std::string& settingsJson = "");
    // The simulated identity provider (kova-server identity), started with the first server.
    const ServerProcess& identityProvider() const { return identity_; }
    // A Facebook login token for a test account, from the identity provider.
    std::string loginToken(const std::string& account) const;
    // A Sign in with Apple of a test account at the identity provider: {"id_token", "user", …}.
    q3d::Json appleSignIn(const std::string& account) const;
    // The server's app at the identity provider, "id|secret" (never the game's).
    std::string appToken() const { return std::string(AppId) + "|" + appSecret_; }
    static constexpr const char* AppId = "quillo";
    static constexpr const char* Issuer = "kova-identity-test";
    std::string settingsFile() const { return dir_ + "/settings.json"; }
    const std::string& dir() const { return dir_; }

    std::unique_ptr<TestDatabase> database;
    ServerProcess server;

  private:
    std::string dir_;
    std::string appSecret_;
    ServerProcess identity_;
};

}  // namespace kova::test
