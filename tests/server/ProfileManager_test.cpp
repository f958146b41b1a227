#include "BackendFixture.h"
#include "platform/clock.h"
#include "protocol/SocialToken.h"

namespace kova::test {
namespace {

using q3d::Json;
using q3d::UserProfile;

class ProfileManagerTest : public BackendFixture {};
KOVA_ON_BOTH_DATABASES(ProfileManagerTest);

TEST_P(ProfileManagerTest, ASaveAnswersTheProfileAsStoredWithoutItsToken) {
    UserProfile p = guest("u1", 4);
    p.fbAccessToken = "leaked";
    const Answer a = save(p);
    ASSERT_EQ(a.status, 100) << a.errorMsg;
    EXPECT_EQ(a.data.at("curLevel"), 4);
    EXPECT_EQ(a.data.at("fbAccessToken"), "");
    EXPECT_EQ(stored("u1")->fbAccessToken, "");
    EXPECT_EQ(stored("u1")->hints, p.hints);
}

TEST_P(ProfileManagerTest, AnOlderSaveKeepsTheProgressButTakesWhatThePlayerSetsOnTheDevice) {
    UserProfile ahead = guest("u1", 9);
    ahead.hints = 7;
    ahead.currency = 250;
    ahead.rv = 5;
    ASSERT_EQ(save(ahead).status, 100);

    UserProfile behind = guest("u1", 3);  // another device, not yet synced
    behind.hints = 1;
    behind.currency = 0;
    behind.rv = 2;
    behind.firstName = "Quill";
    behind.hideMe = 100;
    behind.adConsent = -100;
    behind.country = "Germany";
    const Answer a = save(behind);
    ASSERT_EQ(a.status, 100);
    const UserProfile s = *stored("u1");
    EXPECT_EQ(s.curLevel, 9);
    EXPECT_EQ(s.hints, 7);
    EXPECT_EQ(s.currency, 250);
    EXPECT_EQ(s.rv, 5);
    EXPECT_EQ(s.firstName, "Quill");
    EXPECT_EQ(s.hideMe, 100);
    EXPECT_EQ(s.adConsent, -100);
    EXPECT_EQ(s.country, "Germany");
    EXPECT_EQ(a.data.at("curLevel"), 9);

    // At the same level the latest save wins, stock spent included.
    UserProfile same = guest("u1", 9);
    same.hints = 2;
    ASSERT_EQ(save(same).status, 100);
    EXPECT_EQ(stored("u1")->hints, 2);
}

TEST_P(ProfileManagerTest, MalformedSavesAreRefusedAndChangeNothing) {
    ASSERT_EQ(save(guest("u1", 5)).status, 100);
    UserProfile longName = guest("u1", 8);
    longName.firstName = std::string(300, 'x');
    UserProfile negative = guest("u1", -1);
    UserProfile other = guest("u2", 8);
    const struct {
        std::string data;
        std::string userId;
        const char* why;
    } cases[] = {
        {"", "u1", "no data"},
        {"{not json", "u1", "not JSON"},
        {"[1,2]", "u1", "an array"},
        {R"({"userId":"u1","curLevel":"eight"})", "u1", "a number as text"},
        {R"({"curLevel":8})", "u1", "no userId"},
        {q3d::dumpCompact(Json(other)), "u1", "another player's userId in the data"},
        {q3d::dumpCompact(Json(longName)), "u1", "a name of 300 bytes"},
        {q3d::dumpCompact(Json(negative)), "u1", "a negative level"},
    };
    for (const auto& c : cases) {
        const Answer a = call("userProfileMgr", form("SaveUserProfile", c.data, c.userId));
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_FALSE(a.errorMsg.empty()) << c.why;
    }
    EXPECT_EQ(stored("u1")->curLevel, 5);
    EXPECT_FALSE(stored("u2"));
}

// The form's firstName is held to the game's own name rule: 25 characters, whatever their bytes.
TEST_P(ProfileManagerTest, ARequestWhoseNameIsLongerThanTheNameRuleIsRefused) {
    const std::string data = q3d::dumpCompact(Json(guest("u1", 2)));
    const struct {
        std::string name;
        int status;
    } cases[] = {
        {std::string(25, 'x'), 100},
        {std::string(25, 'x') + "y", -100},
        {"日本語日本語日本語日本語日本語日本語日本語日本語日", 100},
        {"abc" + std::string(300, ' ') + "x", -100},
    };
    for (const auto& c : cases) {
        auto fields = form("SaveUserProfile", data, "u1");
        for (auto& [name, value] : fields) {
            if (name == "firstName") value = c.name;
        }
        const Answer a = call("userProfileMgr", fields);
        EXPECT_EQ(a.status, c.status) << c.name.size() << " bytes: " << a.errorMsg;
    }
}

TEST_P(ProfileManagerTest, AFacebookIdIsLinkedOnlyWithATokenProvingIt) {
    UserProfile p = guest("u1", 2);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-2")).status, 100);
    EXPECT_EQ(stored("u1")->facebookId, "");
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);
    EXPECT_EQ(stored("u1")->facebookId, "fb-1");
}

TEST_P(ProfileManagerTest, ALinkedProfileIsChangedAndRemovedOnlyWithItsLogin) {
    UserProfile p = guest("u1", 2);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);

    p.curLevel = 50;
    const Answer byIdAlone = save(p);
    EXPECT_EQ(byIdAlone.status, -100);
    EXPECT_EQ(byIdAlone.errorCode, Answer::NotProven);
    EXPECT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "u1")).status, -100);
    EXPECT_EQ(stored("u1")->curLevel, 2);

    EXPECT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);
    EXPECT_EQ(stored("u1")->curLevel, 50);
    EXPECT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "u1", "fb-1", tokenFor("fb-1"))).status, 100);
    EXPECT_FALSE(stored("u1"));
}

TEST_P(ProfileManagerTest, ALookUpByFacebookIdAnswersOnlyAProvenLogin) {
    UserProfile p = guest("u1", 6);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);

    const std::int64_t unixNow = (now.ticks() - q3d::UnixEpochTicks) / q3d::TicksPerSecond;
    const struct {
        std::string token;
        const char* why;
    } refused[] = {
        {"", "no token"},
        {tokenFor("fb-2"), "a token of another id"},
        {q3d::SocialToken::issue("fb-1", unixNow - 1, secret), "an expired token"},
        {q3d::SocialToken::issue("fb-1", unixNow + 60, "guessed"), "a token signed with another secret"},
        {"fb-1", "the id as its own token"},
    };
    for (const auto& c : refused) {
        const Answer a = call("userProfileMgr", form("GetUserProfileByFBId", "", "u9", "fb-1", c.token));
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_TRUE(a.data.is_null()) << c.why;
    }
    const Answer found =
        call("userProfileMgr", form("GetUserProfileByFBId", "", "u9", "fb-1", tokenFor("fb-1")));
    ASSERT_EQ(found.status, 100);
    ASSERT_EQ(found.data.size(), 1u);
    EXPECT_EQ(found.data[0].at("userId"), "u1");
    EXPECT_EQ(found.data[0].at("curLevel"), 6);

    const Answer unknown =
        call("userProfileMgr", form("GetUserProfileByFBId", "", "u9", "fb-3", tokenFor("fb-3")));
    EXPECT_EQ(unknown.status, 100);
    EXPECT_EQ(unknown.data, Json::array());
}

TEST_P(ProfileManagerTest, ALookUpByAppleIdFindsTheProfileLinkedToIt) {
    UserProfile p = guest("u1", 3);
    p.loginType = "APPLE";
    p.emailId = "apple.0001";
    ASSERT_EQ(save(p).status, 100);
    auto f = form("GetUserProfileByAppleId", "", "u2");
    for (auto& [name, value] : f)
        if (name == "emailId") value = "apple.0001";
    const Answer found = call("userProfileMgr", f);
    ASSERT_EQ(found.status, 100);
    ASSERT_EQ(found.data.size(), 1u);
    EXPECT_EQ(found.data[0].at("userId"), "u1");

    for (auto& [name, value] : f)
        if (name == "emailId") value = "apple.0002";
    EXPECT_EQ(call("userProfileMgr", f).data, Json::array());
}

TEST_P(ProfileManagerTest, RemovingDataTakesTheCallersProfileAndBoardRowsAndNobodyElses) {
    ASSERT_EQ(save(guest("u1", 5)).status, 100);
    ASSERT_EQ(save(guest("u2", 7)).status, 100);
    const Answer a = call("userProfileMgr", form("RemoveMyData", "{}", "u1"));
    ASSERT_EQ(a.status, 100);
    EXPECT_FALSE(stored("u1"));
    EXPECT_TRUE(stored("u2"));
    const Answer weekly =
        call("leaderBoardMgr", form("GetLeaderBoard", R"({"lbId":null,"lbType":50})", "u2"));
    ASSERT_EQ(weekly.data.size(), 1u);
    EXPECT_EQ(weekly.data[0].at("userId"), "u2");
    EXPECT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "NA")).status, -100);
}

}  // namespace
}  // namespace kova::test
