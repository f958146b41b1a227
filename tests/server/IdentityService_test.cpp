// The simulated identity provider: who an account is, and that only its own tokens, while
// they last, are vouched for.
#include <gtest/gtest.h>

#include "IdentityService.h"

namespace kova::test {
namespace {

TEST(IdentityServiceTest, AnAccountsUserIdDependsOnlyOnItsName) {
    const std::string alice = IdentityService::userIdFor("alice");
    EXPECT_EQ(alice, "679529149266183") << "the same on every machine and build";
    EXPECT_EQ(IdentityService::userIdFor(" Alice "), alice);
    EXPECT_NE(IdentityService::userIdFor("bob"), alice);
    EXPECT_EQ(IdentityService::userIdFor("   "), "");
    EXPECT_EQ(IdentityService::displayNameFor("alice"), "Alice");
}

TEST(IdentityServiceTest, OnlyItsOwnTokensAreValidAndOnlyUntilTheyExpire) {
    std::int64_t now = 1'900'000'000;
    const IdentityService provider([&] { return now; });
    const q3d::Json login = provider.login("alice");
    ASSERT_EQ(login.value("user_id", ""), IdentityService::userIdFor("alice"));
    EXPECT_EQ(login.value("name", ""), "Alice");
    const std::string token = login.value("access_token", "");

    const q3d::Json inspected = provider.debugToken(token).at("data");
    EXPECT_EQ(inspected.at("is_valid"), true);
    EXPECT_EQ(inspected.at("user_id"), IdentityService::userIdFor("alice"));
    EXPECT_EQ(inspected.at("app_id"), IdentityService::AppId);

    const IdentityService another([&] { return now; });
    EXPECT_EQ(another.debugToken(token).at("data").at("is_valid"), false) << "another key";
    EXPECT_EQ(provider.debugToken("").at("data").at("is_valid"), false);
    EXPECT_FALSE(provider.debugToken("").at("data").contains("user_id"));
    now += IdentityService::TokenLifetimeSeconds;
    EXPECT_EQ(provider.debugToken(token).at("data").at("is_valid"), false) << "expired";
}

TEST(IdentityServiceTest, NamesThatAreNoAccountGetNoLogin) {
    const IdentityService provider;
    for (const std::string& name : {std::string(""), std::string("  "), std::string(41, 'a')})
        EXPECT_TRUE(provider.login(name).contains("error")) << name.size();
}

}  // namespace
}  // namespace kova::test
