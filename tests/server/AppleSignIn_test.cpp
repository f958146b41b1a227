// Sign in with Apple at the backend: an Apple id is proven by an identity token checked against
// the identity provider's key set, and by nothing else.
#include "BackendFixture.h"
#include "GameForm.h"

namespace kova::test {
namespace {

using q3d::Json;
using q3d::UserProfile;

class AppleSignInTest : public BackendFixture {
  protected:
    static constexpr const char* appleId = "000123.0123456789abcdef0123456789abcdef.0456";

    // The game's form for userId signed in with Apple as `apple`, carrying `token`.
    q3d::FormCodec::Fields appleForm(const std::string& apiSubType, const std::string& data,
                                     const std::string& userId, const std::string& apple,
                                     const std::string& token) const {
        return load::withAppleLogin(form(apiSubType, data, userId), apple, token);
    }
    Answer saveAsApple(const std::string& userId, int curLevel, const std::string& token) {
        UserProfile p = guest(userId, curLevel);
        p.loginType = "APPLE";
        p.emailId = appleId;
        return call("userProfileMgr",
                    appleForm("SaveUserProfile", q3d::dumpCompact(Json(p)), userId, appleId, token));
    }
    Answer lookUp(const std::string& userId, const std::string& token) {
        return call("userProfileMgr", appleForm("GetUserProfileByAppleId", "", userId, appleId, token));
    }
    std::string linkedAppleId(const std::string& userId) {
        std::string linked = "(no row)";
        db().read([&](SqlConnection& c) {
            const SqlRows rows = c.query("SELECT appleId FROM profiles WHERE userId = ?", {userId});
            if (!rows.empty()) linked = rows[0].text(0);
        });
        return linked;
    }
    std::int64_t credentialsOf(const std::string& userId) {
        std::int64_t n = 0;
        db().read([&](SqlConnection& c) {
            n = c.query("SELECT COUNT(*) FROM credentials WHERE userId = ?", {userId})[0].integer(0);
        });
        return n;
    }
};
KOVA_ON_BOTH_DATABASES(AppleSignInTest);

// Device A links its guest to the Apple id; device B signs in with it, claims it in its own
// save first (as the game does), then looks it up and is handed A's account.
TEST_P(AppleSignInTest, AValidIdentityTokenLinksAndAnotherDeviceIsHandedTheAccount) {
    ASSERT_EQ(save(guest("a", 6)).status, 100);
    ASSERT_EQ(saveAsApple("a", 6, appleTokenFor(appleId)).status, 100);
    EXPECT_EQ(linkedAppleId("a"), appleId);

    ASSERT_EQ(save(guest("b", 2)).status, 100);
    ASSERT_EQ(saveAsApple("b", 2, appleTokenFor(appleId)).status, 100);
    EXPECT_EQ(linkedAppleId("b"), "") << "the id is a's: b's claim is not taken";
    const Answer found = lookUp("b", appleTokenFor(appleId));
    ASSERT_EQ(found.status, 100) << found.errorMsg;
    ASSERT_EQ(found.data.size(), 1u);
    EXPECT_EQ(found.data[0].at("userId"), "a");
    EXPECT_EQ(found.data[0].at("curLevel"), 6);
    EXPECT_FALSE(found.credential.empty()) << "B gets a credential of its own for the account";
    EXPECT_EQ(linkedAppleId("b"), "(no row)") << "the guest B played as left the boards";

    // Later saves need the credential alone: the identity token lasts minutes.
    ASSERT_EQ(saveAsApple("a", 7, "").status, 100);
    EXPECT_EQ(linkedAppleId("a"), appleId);

    // Once the account is deleted, its Apple id cannot bring it back.
    ASSERT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "a")).status, 100);
    ASSERT_EQ(save(guest("c", 1)).status, 100);
    EXPECT_EQ(saveAsApple("c", 1, appleTokenFor(appleId)).errorCode, Answer::Closed);
}

// A forged, stale or borrowed token proves nothing: the look-up is refused with nothing in it,
// no credential is issued, no guest is removed, and a save does not take the id.
TEST_P(AppleSignInTest, ATokenThatDoesNotProveTheIdIsRefusedAndChangesNothing) {
    ASSERT_EQ(save(guest("owner", 8)).status, 100);
    ASSERT_EQ(saveAsApple("owner", 8, appleTokenFor(appleId)).status, 100);
    ASSERT_EQ(save(guest("intruder", 1)).status, 100);
    const std::int64_t ownerCredentials = credentialsOf("owner");

    const auto signedWith = [&](auto edit) {
        IdentityClaims c = appleClaims(appleId);
        edit(c);
        return IdentityToken::sign(c, appleKey());
    };
    std::string badSignature = appleTokenFor(appleId);
    char& flipped = badSignature[badSignature.rfind('.') + 10];
    flipped = flipped == 'A' ? 'B' : 'A';
    const struct {
        std::string token;
        const char* why;
    } cases[] = {
        {badSignature, "bad signature"},
        {IdentityToken::sign(appleClaims(appleId), SigningKey::generate()), "a key not in the set"},
        {signedWith([](IdentityClaims& c) { c.audience = "another-app"; }), "wrong aud"},
        {signedWith([](IdentityClaims& c) { c.issuer = "someone-else"; }), "wrong iss"},
        {signedWith([&](IdentityClaims& c) { c.expiresAt = c.issuedAt - 1; }), "expired"},
        {appleTokenFor("000999.ffffffffffffffffffffffffffffffff.0999"), "another sub"},
        {"", "no token"},
        {"not.a.token", "garbage"},
    };
    for (const auto& c : cases) {
        const Answer a = lookUp("intruder", c.token);
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_EQ(a.errorCode, Answer::NotProven) << c.why;
        EXPECT_TRUE(a.data.is_null()) << c.why;
        EXPECT_EQ(a.credential, "") << c.why;
        EXPECT_EQ(saveAsApple("intruder", 1, c.token).status, 100) << c.why;
        EXPECT_EQ(linkedAppleId("intruder"), "") << c.why;
    }
    EXPECT_EQ(credentialsOf("owner"), ownerCredentials);
    EXPECT_EQ(linkedAppleId("owner"), appleId);
    EXPECT_EQ(stored("owner")->curLevel, 8);
}

// Without anyone holding it yet, an unproven claim still takes nothing: the first proven one
// does.
TEST_P(AppleSignInTest, AnUnprovenClaimOfAFreeIdTakesNothing) {
    ASSERT_EQ(save(guest("u1", 3)).status, 100);
    ASSERT_EQ(saveAsApple("u1", 3, "").status, 100);
    EXPECT_EQ(linkedAppleId("u1"), "");
    EXPECT_EQ(lookUp("u1", "").errorCode, Answer::NotProven);
    ASSERT_EQ(saveAsApple("u1", 3, appleTokenFor(appleId)).status, 100);
    EXPECT_EQ(linkedAppleId("u1"), appleId);
}

}  // namespace
}  // namespace kova::test
