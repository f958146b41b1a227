/*
 * Drives the leader boards through the same request path as the game: players are saved through
 * the profile manager, then boards are requested and compared as short text rows. The score is the
 * current level minus one, so a player at level 6 scores 5. Tests move the fixture's clock, now,
 * between saves, and that decides ties as well as the week and month a level counts for. The order
 * of saves and clock changes is therefore part of each expectation.
 */
#include "BackendFixture.h"
#include "protocol/LeaderBoardTypes.h"

namespace kova::test {
namespace {

using q3d::Json;
using q3d::LeaderBoardTypes;
using q3d::UserProfile;

class LeaderBoardManagerTest : public BackendFixture {
  protected:
    // Saves a player at a level, `secondsLater` after the fixture's clock.
    void player(const std::string& userId, int curLevel, const std::string& country = "Canada",
                int hideMe = -100) {
        UserProfile p = guest(userId, curLevel);
        p.country = country;
        p.hideMe = hideMe;
        // A fatal assertion returns only from this helper, so the test goes on after a refused
        // save, though it is marked as failed.
        ASSERT_EQ(save(p).status, 100);
    }
    Answer board(int kind, const std::string& userId, bool own = false) {
        // The board data carries only the kind; the player is known from the form's userId. With
        // own set, the request asks for that player's row alone.
        const std::string data = q3d::dumpCompact(Json{{"lbId", nullptr}, {"lbType", kind}});
        return call("leaderBoardMgr", form(own ? "GetOwnLeaderBoard" : "GetLeaderBoard", data, userId));
    }
    // "userId:rank:score" per entry.
    static std::vector<std::string> rows(const Answer& a) {
        std::vector<std::string> out;
        // Reading the score as a string and the rank as an int throws when either has another JSON
        // type, so the types are checked along with the values.
        for (const Json& e : a.data)
            out.push_back(e.at("userId").get<std::string>() + ":" + std::to_string(e.at("rank").get<int>()) +
                          ":" + e.at("score").get<std::string>());
        return out;
    }
    using Rows = std::vector<std::string>;
};
KOVA_ON_BOTH_DATABASES(LeaderBoardManagerTest);

TEST_P(LeaderBoardManagerTest, RanksByLevelsCompletedAndTheEarlierAchieverFirstOnTies) {
    // Relative to the starting clock, late saves at 0 s, early at -60 s, then top and new at +60
    // s. Since late is saved first, ordering ties by insertion would put it ahead of early and
    // fail.
    player("late", 6);
    now = now.addSeconds(-60);
    player("early", 6);
    now = now.addSeconds(120);
    player("top", 9);
    player("new", 1);
    // Equal scores still get different ranks, 2 and 3, and a player with no completed level is
    // listed with score 0.
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "late")),
              (Rows{"top:1:8", "early:2:5", "late:3:5", "new:4:0"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "late", true)), (Rows{"late:3:5"}));

    // Reaching the same level again later (another device's save) keeps the earlier moment.
    now = now.addSeconds(60);
    // This save happens at +120 s. If it replaced the stored moment, early would fall behind late,
    // who reached the level at 0 s, and be ranked 3.
    player("early", 6);
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "early", true)), (Rows{"early:2:5"}));
}

TEST_P(LeaderBoardManagerTest, HiddenPlayersAreOnNoBoardButKeepTheirOwnRow) {
    // With 11 completed levels this player would lead every board, so a failure to hide shows up
    // as a third row.
    player("shy", 12, "Canada", 100);
    player("a", 5);
    player("b", 3);
    for (int kind : {LeaderBoardTypes::GLOBAL, LeaderBoardTypes::WEEKLY, LeaderBoardTypes::MONTHLY,
                     LeaderBoardTypes::COUNTRY})
        EXPECT_EQ(rows(board(kind, "a")).size(), 2u) << kind;
    // The hidden player's own row has rank 1, yet player a is also ranked 1, because hidden
    // players do not push others down.
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "shy", true)), (Rows{"shy:1:11"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "a", true)), (Rows{"a:1:4"}));
}

TEST_P(LeaderBoardManagerTest, WeeklyAndMonthlyBoardsStartEmptyAtTheirUtcBoundaries) {
    now = q3d::DateTime(2026, 12, 27, 23, 59, 59);  // the last second of a week (a Sunday)
    player("a", 5);                                 // 4 levels this week and month
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), (Rows{"a:1:4"}));

    now = q3d::DateTime(2026, 12, 28, 0, 0, 0);  // Monday
    // One second later the week has changed but the month has not, so only the weekly board is
    // empty.
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), Rows{});
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a")), (Rows{"a:1:4"}));
    player("a", 7);
    // Going from level 5 to 7 adds 2 levels to the new week, while December holds 4 + 2 = 6.
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), (Rows{"a:1:2"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a")), (Rows{"a:1:6"}));

    now = q3d::DateTime(2027, 1, 1, 0, 0, 0);
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a")), Rows{});
    // The full board leaves out a player without levels in the period, but the own row is still
    // answered, with score 0. The global score stays at 6 because it does not depend on the
    // period.
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a", true)), (Rows{"a:1:0"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "a")), (Rows{"a:1:6"}));
}

TEST_P(LeaderBoardManagerTest, TheCountryBoardHoldsThePlayersOwnCountry) {
    player("ca1", 4, "Canada");
    player("de1", 9, "Germany");
    player("ca2", 6, "Canada");
    // The request names no country, so the board follows from the caller. The German player's 8
    // levels neither appear here nor affect the ranks.
    EXPECT_EQ(rows(board(LeaderBoardTypes::COUNTRY, "ca1")), (Rows{"ca2:1:5", "ca1:2:3"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::COUNTRY, "de1")), (Rows{"de1:1:8"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::COUNTRY, "ca1", true)), (Rows{"ca1:2:3"}));
    EXPECT_EQ(board(LeaderBoardTypes::COUNTRY, "ca1").data[0].at("country"), "Canada");
}

TEST_P(LeaderBoardManagerTest, TheFriendsBoardNeedsAVerifiedLogin) {
    UserProfile p = guest("u1", 4);
    p.facebookId = "fb-1";
    ASSERT_EQ(save(p, "fb-1", tokenFor("fb-1")).status, 100);
    const std::string data = R"({"lbId":null,"lbType":20})";
    // The profile is already linked, so what this request lacks is the login itself, and knowing
    // the userId is not enough.
    EXPECT_EQ(call("leaderBoardMgr", form("GetLeaderBoard", data, "u1")).errorCode, Answer::NotProven);
    const Answer a = call("leaderBoardMgr", form("GetLeaderBoard", data, "u1", "fb-1", tokenFor("fb-1")));
    EXPECT_EQ(rows(a), (Rows{"u1:1:3"}));
}

TEST_P(LeaderBoardManagerTest, UnknownBoardsAndMalformedDataAreRefused) {
    // The rows are no data, an array, a kind sent as text, an unknown kind and a fraction. Cutting
    // 10.5 down to 10 would turn it into a valid board, so it has to be refused and not converted.
    for (const char* data : {"", "[]", R"({"lbType":"10"})", R"({"lbType":11})", R"({"lbType":10.5})"}) {
        const Answer a = call("leaderBoardMgr", form("GetLeaderBoard", data, "u1"));
        EXPECT_EQ(a.status, -100) << data;
        EXPECT_EQ(a.errorCode, Answer::BadRequest) << data;
    }
    // An unknown player is no malformed request: the own board answers an empty array.
    EXPECT_EQ(board(LeaderBoardTypes::GLOBAL, "nobody", true).data, Json::array());
}

}  // namespace
}  // namespace kova::test
