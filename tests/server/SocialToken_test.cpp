/*
 * Checks that SocialToken::issue and SocialToken::verify agree: a token made from a user id, an
 * expiry and a secret gives that id back until the expiry, while altered, malformed or wrongly
 * signed ones give nothing. The tests share a fixed clock and secret, passed in as arguments, so
 * results don't depend on the real time. Forged tokens are made by editing the text of issued
 * ones.
 */
#include <gtest/gtest.h>

#include "SocialToken.h"

namespace kova::test {
namespace {

constexpr std::int64_t now = 1'800'000'000;
const std::string secret = "shared-secret";

TEST(SocialTokenTest, AnIssuedTokenProvesItsUserUntilItExpires) {
    const std::string token = SocialToken::issue("10203040", now + 60, secret);
    EXPECT_EQ(SocialToken::verify(token, secret, now), "10203040");
    EXPECT_EQ(SocialToken::verify(token, secret, now + 59), "10203040");
    // The expiry second itself is already too late: now + 59 still passes, now + 60 does not.
    EXPECT_FALSE(SocialToken::verify(token, secret, now + 60));
}

TEST(SocialTokenTest, UserIdsWithAnyCharactersSurviveTheRoundTrip) {
    for (const std::string id : {"a.b.c", "user with spaces", "ünïcode", "x"}) {
        EXPECT_EQ(SocialToken::verify(SocialToken::issue(id, now + 1, secret), secret, now), id);
    }
}

TEST(SocialTokenTest, ForgedAlteredOrForeignTokensProveNothing) {
    const std::string good = SocialToken::issue("10203040", now + 60, secret);
    const std::string otherUser = SocialToken::issue("99999999", now + 60, secret);
    std::string flippedSig = good;
    // Picks a digit unlike the last character, so the signature changes whatever it ended in.
    flippedSig.back() = flippedSig.back() == '0' ? '1' : '0';
    // The signed part of one token with the signature of another.
    const std::string spliced = otherUser.substr(0, otherUser.rfind('.')) + good.substr(good.rfind('.'));
    std::string longerExpiry = good;
    // Both numbers have ten digits (1800000060 becomes 1800099999), so the token keeps its length.
    // The search relies on the expiry standing in the token as plain decimal text.
    longerExpiry.replace(longerExpiry.find(std::to_string(now + 60)), 10, std::to_string(now + 99999));
    const struct {
        std::string token;
        std::string secret;
        const char* why;
    } cases[] = {
        {good, "other-secret", "signed with another secret"},
        {good, "", "no secret configured"},
        {flippedSig, secret, "signature altered"},
        {spliced, secret, "user id swapped under a kept signature"},
        {longerExpiry, secret, "expiry extended"},
        {good.substr(0, good.size() - 1), secret, "signature truncated"},
        {"", secret, "empty"},
        {"kst1..1.abc", secret, "no user id"},
        {"kst1.3130323033303430." + std::to_string(now + 60), secret, "no signature"},
        {"not a token", secret, "garbage"},
        {SocialToken::issue("10203040", now + 60, "other-secret"), secret, "issued under another secret"},
    };
    for (const auto& c : cases) EXPECT_FALSE(SocialToken::verify(c.token, c.secret, now)) << c.why;
}

TEST(SocialTokenTest, NothingIsIssuedWithoutASecretOrAUser) {
    EXPECT_EQ(SocialToken::issue("10203040", now, ""), "");
    EXPECT_EQ(SocialToken::issue("", now, secret), "");
}

}  // namespace
}  // namespace kova::test
