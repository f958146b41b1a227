/*
 * Checks how profiles are saved, merged, looked up and removed, by sending requests to the backend
 * and then reading what is stored. Two proofs run through the tests: a credential issued to a
 * device, needed to change a profile, and a signed login token, needed to link or find an account.
 * The fixture remembers the credential of a first save and sends it with later requests, so tests
 * of a missing or wrong one either forget it or build the form themselves. Refusals are checked
 * twice, in the answer and in the stored profile, which must not have changed.
 */
#include "BackendFixture.h"
#include "GameForm.h"
#include "LevelPace.h"
#include "SocialToken.h"
#include "platform/clock.h"
#include "protocol/ProfileBounds.h"

namespace kova::test {
namespace {

using q3d::Json;
using q3d::UserProfile;

// Adds nothing to the fixture, but gives these tests a suite name of their own, which the line
// below needs to run them on each database.
class ProfileManagerTest : public BackendFixture {};
KOVA_ON_BOTH_DATABASES(ProfileManagerTest);

TEST_P(ProfileManagerTest, ASaveAnswersTheProfileAsStoredWithoutItsToken) {
    UserProfile p = guest("u1", 4);
    // A token put inside the profile must come back blank in the answer and be blank in storage,
    // while ordinary fields such as hints are kept.
    p.fbAccessToken = "leaked";
    const Answer a = save(p);
    ASSERT_EQ(a.status, 100) << a.errorMsg;
    EXPECT_EQ(a.data.at("curLevel"), 4);
    EXPECT_EQ(a.data.at("fbAccessToken"), "");
    EXPECT_EQ(stored("u1")->fbAccessToken, "");
    EXPECT_EQ(stored("u1")->hints, p.hints);
}

// The level decides which save is ahead. A save from a lower level loses its level, hints,
// currency and rv to the stored ones, but its name, hideMe, adConsent and country replace them.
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
    // The answer carries the merged profile, so the device that is behind learns the level 9 it
    // did not send.
    EXPECT_EQ(a.data.at("curLevel"), 9);

    // At the same level the latest save wins, stock spent included.
    UserProfile same = guest("u1", 9);
    // 2 is below the stored 7, so an equal level means replacing and not taking the larger value;
    // otherwise spent hints would come back.
    same.hints = 2;
    ASSERT_EQ(save(same).status, 100);
    EXPECT_EQ(stored("u1")->hints, 2);
}

// The bad profiles carry level 8 or an unusable level while 5 is stored, so a refusal that still
// wrote something would show in the final check.
TEST_P(ProfileManagerTest, MalformedSavesAreRefusedAndChangeNothing) {
    ASSERT_EQ(save(guest("u1", 5)).status, 100);
    UserProfile longName = guest("u1", 8);
    longName.firstName = std::string(300, 'x');
    UserProfile negative = guest("u1", -1);
    // This profile is valid in itself; it is refused because it is sent under u1's userId.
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
        // The raw text goes through call() because save() takes a UserProfile, which could not
        // express broken JSON or a missing field.
        const Answer a = call("userProfileMgr", form("SaveUserProfile", c.data, c.userId));
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_FALSE(a.errorMsg.empty()) << c.why;
    }
    EXPECT_EQ(stored("u1")->curLevel, 5);
    // The mismatched save must not create the player named in its data either.
    EXPECT_FALSE(stored("u2"));
}

// The form's firstName is held to the game's own name rule: 25 characters, whatever their bytes.
TEST_P(ProfileManagerTest, ARequestWhoseNameIsLongerThanTheNameRuleIsRefused) {
    const std::string data = q3d::dumpCompact(Json(guest("u1", 2)));
    // Characters are counted, not bytes: the Japanese name is 25 characters but 75 bytes in UTF-8
    // and passes, while 26 Latin letters fail. The last case is 304 characters, mostly spaces, and
    // is refused rather than shortened.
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
            // Only the form's field is replaced. The profile inside `data` keeps its short name,
            // so the result depends on the form alone.
            if (name == "firstName") value = c.name;
        }
        const Answer a = call("userProfileMgr", fields);
        EXPECT_EQ(a.status, c.status) << c.name.size() << " bytes: " << a.errorMsg;
    }
}

TEST_P(ProfileManagerTest, AFacebookIdIsLinkedOnlyWithATokenProvingIt) {
    UserProfile p = guest("u1", 2);
    p.facebookId = "fb-1";
    // A token for another id does not fail the save: the profile is stored and the facebookId
    // dropped, as the next line shows.
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-2")).status, 100);
    EXPECT_EQ(stored("u1")->facebookId, "");
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);
    EXPECT_EQ(stored("u1")->facebookId, "fb-1");
}

TEST_P(ProfileManagerTest, ALinkedProfileIsChangedAndRemovedOnlyWithItsCredential) {
    UserProfile p = guest("u1", 2);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);
    // Copied before forgetCredential() below, because the last part of the test needs it again.
    const std::string credential = credentialOf("u1");

    // The account's login without the device's credential changes nothing.
    p.curLevel = 20;
    forgetCredential("u1");
    // The login is valid and matches the linked account, so the missing credential is the one
    // reason left to refuse.
    const Answer byLoginAlone = save(p, "fb-1", tokenFor("fb-1"));
    EXPECT_EQ(byLoginAlone.status, -100);
    EXPECT_EQ(byLoginAlone.errorCode, Answer::NotProven);
    EXPECT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "u1", "fb-1", tokenFor("fb-1"))).status,
              -100);
    EXPECT_EQ(stored("u1")->curLevel, 2);

    // The credential is enough, with the login or after it expired; the link stays.
    const auto withCredential = [&](const std::string& apiSubType, const std::string& data) {
        // The Facebook id and token are empty, as they would be for a player whose login has
        // lapsed.
        return call("userProfileMgr", load::gameForm(apiSubType, data, "u1", "", "", credential));
    };
    EXPECT_EQ(withCredential("SaveUserProfile", q3d::dumpCompact(Json(p))).status, 100);
    EXPECT_EQ(stored("u1")->curLevel, 20);
    // A save without a login must not be taken as a request to unlink.
    EXPECT_EQ(stored("u1")->facebookId, "fb-1");
    EXPECT_EQ(withCredential("RemoveMyData", "{}").status, 100);
    EXPECT_FALSE(stored("u1"));
}

TEST_P(ProfileManagerTest, ALookUpByFacebookIdAnswersOnlyAProvenLogin) {
    UserProfile p = guest("u1", 6);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);

    // Ticks are counted from an earlier origin than the Unix epoch, so the epoch's ticks are
    // subtracted before dividing down to seconds. The expiry times below are set against the
    // fixture's clock.
    const std::int64_t unixNow = (now.ticks() - q3d::UnixEpochTicks) / q3d::TicksPerSecond;
    // Each token fails for one reason: the expired one has the right key, and the one with the
    // wrong key has 60 seconds left.
    const struct {
        std::string token;
        const char* why;
    } refused[] = {
        {"", "no token"},
        {tokenFor("fb-2"), "a token of another id"},
        {SocialToken::issue("fb-1", unixNow - 1, providerKey), "an expired token"},
        {SocialToken::issue("fb-1", unixNow + 60, "guessed"), "a token signed with another key"},
        {"fb-1", "the id as its own token"},
    };
    for (const auto& c : refused) {
        // The caller is u9, which has no profile, as on a new device: the token has to be the
        // proof, not the userId.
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
    // A proven login without a profile is a success with an empty array, while a refusal has null
    // data; a caller can tell "no account yet" from "not proven".
    EXPECT_EQ(unknown.status, 100);
    EXPECT_EQ(unknown.data, Json::array());
}

TEST_P(ProfileManagerTest, AFirstSaveIssuesACredentialThatEveryLaterSaveMustCarry) {
    const Answer first = save(guest("u1", 3));
    ASSERT_EQ(first.status, 100);
    ASSERT_TRUE(first.credential.starts_with("kc1.")) << first.credential;
    // This save succeeds with the remembered credential, and the answer does not repeat it. A
    // device that loses the first answer's credential is not given it again by saving.
    EXPECT_EQ(save(guest("u1", 4)).credential, "") << "issued once";
    ASSERT_EQ(save(guest("u2", 2)).status, 100);

    // The three cases differ in how near they come: nothing, a text with the right prefix that was
    // not issued, and a real credential that belongs to u2.
    const struct {
        std::string credential;
        const char* why;
    } refused[] = {
        {"", "none"},
        {"kc1." + std::string(64, '0'), "a made-up one"},
        {credentialOf("u2"), "another player's"},
    };
    UserProfile hijack = guest("u1", 30);
    hijack.firstName = "Hijacked";
    for (const auto& c : refused) {
        const Answer a = call(
            "userProfileMgr",
            load::gameForm("SaveUserProfile", q3d::dumpCompact(Json(hijack)), "u1", "", "", c.credential));
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_EQ(a.errorCode, Answer::NotProven) << c.why;
        EXPECT_TRUE(a.data.is_null()) << c.why;
        // Removal is held to the same proof as saving, or a stranger could delete what they cannot
        // change.
        const Answer removal =
            call("userProfileMgr", load::gameForm("RemoveMyData", "{}", "u1", "", "", c.credential));
        EXPECT_EQ(removal.errorCode, Answer::NotProven) << c.why;
    }
    // Level 4 and the first name come from the last accepted save, so none of the refused ones got
    // through in part.
    EXPECT_EQ(stored("u1")->curLevel, 4);
    EXPECT_EQ(stored("u1")->firstName, "Guest u1");

    // Only a digest is stored.
    db().read([&](SqlConnection& c) {
        // The digest column is searched for the credential itself; a match would mean it was
        // stored as plain text.
        EXPECT_TRUE(c.query("SELECT 1 FROM credentials WHERE digest = ?", {credentialOf("u1")}).empty());
        // Still one row after the second save and the refused attempts, so none of them added a
        // credential.
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM credentials WHERE userId = 'u1'")[0].integer(0), 1);
    });
}

TEST_P(ProfileManagerTest, ImpossibleProgressIsRefusedAndChangesNothing) {
    ASSERT_EQ(save(guest("u1", 10)).status, 100);
    // Each case starts from the stored profile at level 10 and changes one field, so the refusal
    // can be put down to that field.
    const auto with = [](auto change) {
        UserProfile p = guest("u1", 10);
        change(p);
        return p;
    };
    const struct {
        UserProfile profile;
        const char* why;
    } cases[] = {
        {with([](UserProfile& p) { p.curLevel = 10 + LevelPace::SlackLevels + 1; }), "a jump at once"},
        {with([](UserProfile& p) { p.curLevel = 5000; }), "the last level at once"},
        {with([](UserProfile& p) { p.curLevel = q3d::ProfileBounds::maxLevel + 1; }), "beyond any level"},
        {with([](UserProfile& p) { p.hints = -1; }), "a negative count"},
        {with([](UserProfile& p) { p.lives = q3d::ProfileBounds::maxLives + 1; }), "lives above their cap"},
        {with([](UserProfile& p) { p.currency = q3d::ProfileBounds::maxCount + 1; }),
         "coins above their cap"},
    };
    for (const auto& c : cases) {
        const Answer a = save(c.profile);
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_EQ(a.errorCode, Answer::BadRequest) << c.why;
    }
    EXPECT_EQ(stored("u1")->curLevel, 10);
    EXPECT_FALSE(stored("u9")) << "nothing";
    // A first save has no earlier level to be measured against, so it has its own limit,
    // FirstSaveLevels, which the accepted save below meets exactly.
    EXPECT_EQ(save(guest("u9", 5000)).status, -100) << "a first save at the last level";
    // Had the refused save issued a credential, u9 would be claimed without a profile, and the
    // next save would not count as a first one.
    EXPECT_EQ(credentialOf("u9"), "");
    const Answer start = save(guest("u9", LevelPace::FirstSaveLevels));
    EXPECT_EQ(start.status, 100) << "a first save after long offline play";
    EXPECT_FALSE(start.credential.empty()) << "the refused save left no credential behind";

    // Time played makes room for the levels won in it.
    now = now.addSeconds(600);
    // The jump is 60 levels beyond the slack after 600 seconds, so the pace has to allow at least
    // one level every ten seconds. The same jump would be refused without the clock change.
    EXPECT_EQ(save(guest("u1", 10 + LevelPace::SlackLevels + 60)).status, 100);
}

TEST_P(ProfileManagerTest, ADeletedPlayerStaysDeletedOnEveryDevice) {
    UserProfile p = guest("u1", 5);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);
    // Kept for comparison with the second device's, which must differ although both open the same
    // player.
    const std::string firstDevice = credentialOf("u1");
    // A second device logs in to the same account and is given its own credential.
    const Answer found =
        call("userProfileMgr", form("GetUserProfileByFBId", "", "d2", "fb-1", tokenFor("fb-1")));
    ASSERT_EQ(found.status, 100);
    ASSERT_FALSE(found.credential.empty());
    EXPECT_NE(found.credential, firstDevice);

    // The first device removes the player while the second still holds a valid credential, which
    // is what makes the next save a risk.
    ASSERT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "u1", "fb-1", tokenFor("fb-1"))).status, 100);
    EXPECT_FALSE(stored("u1"));
    // The second device's next save, with its credential, and a fresh guest logging in with the
    // same account: both are told the player is gone, and nothing is stored.
    Answer again = call("userProfileMgr", load::gameForm("SaveUserProfile", q3d::dumpCompact(Json(p)), "u1",
                                                         "fb-1", tokenFor("fb-1"), found.credential));
    // Closed is a different code from NotProven: it says that the player was deleted, not that the
    // proof was wrong.
    EXPECT_EQ(again.errorCode, Answer::Closed);
    // d3 is a new userId, so the refusal has to come from the account it logs in with. The
    // deletion therefore covers the linked account as well as the userId.
    UserProfile fresh = guest("d3", 1);
    fresh.facebookId = "fb-1";
    EXPECT_EQ(save(fresh, "fb-1", tokenFor("fb-1")).errorCode, Answer::Closed);
    EXPECT_EQ(save(guest("u1", 5)).errorCode, Answer::Closed) << "the id alone";
    EXPECT_FALSE(stored("u1"));
    EXPECT_FALSE(stored("d3"));
}

TEST_P(ProfileManagerTest, LoggingInOntoAnExistingAccountTakesTheDevicesGuestOffTheBoards) {
    UserProfile account = guest("acct", 8);
    account.facebookId = "fb-1";
    ASSERT_EQ(save(account, "fb-1", tokenFor("fb-1")).status, 100);
    ASSERT_EQ(save(guest("guest", 4)).status, 100);
    // The lookup is sent as "guest", the device's current player. Because it finds an account
    // under another userId, the guest's profile is removed by the lookup itself, with no separate
    // request.
    const Answer found =
        call("userProfileMgr", form("GetUserProfileByFBId", "", "guest", "fb-1", tokenFor("fb-1")));
    ASSERT_EQ(found.status, 100);
    // Without the removal one person would hold two places on the boards, the account's 7 levels
    // and the guest's 3.
    EXPECT_FALSE(stored("guest"));
    const Answer board =
        call("leaderBoardMgr", form("GetLeaderBoard", R"({"lbId":null,"lbType":10})", "acct"));
    ASSERT_EQ(board.data.size(), 1u);
    EXPECT_EQ(board.data[0].at("userId"), "acct");
}

TEST_P(ProfileManagerTest, RemovingDataTakesTheCallersProfileAndBoardRowsAndNobodyElses) {
    ASSERT_EQ(save(guest("u1", 5)).status, 100);
    ASSERT_EQ(save(guest("u2", 7)).status, 100);
    const Answer a = call("userProfileMgr", form("RemoveMyData", "{}", "u1"));
    ASSERT_EQ(a.status, 100);
    EXPECT_FALSE(stored("u1"));
    EXPECT_TRUE(stored("u2"));
    // The credentials table is read directly because no answer shows whether a row was left behind
    // for a removed player.
    db().read([&](SqlConnection& c) {
        EXPECT_TRUE(c.query("SELECT 1 FROM credentials WHERE userId = 'u1'").empty());
        EXPECT_FALSE(c.query("SELECT 1 FROM credentials WHERE userId = 'u2'").empty());
    });
    const Answer weekly =
        call("leaderBoardMgr", form("GetLeaderBoard", R"({"lbId":null,"lbType":50})", "u2"));
    // The request comes from u2, so the one row left shows both that u1 is gone and that u2 was
    // not touched.
    ASSERT_EQ(weekly.data.size(), 1u);
    EXPECT_EQ(weekly.data[0].at("userId"), "u2");
    EXPECT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "NA")).status, -100);
}

}  // namespace
}  // namespace kova::test
