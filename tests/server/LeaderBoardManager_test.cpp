/*
 * Saves players through the backend, requests leaderboards and compares the answers with flat
 * "id:rank:score" strings, once per database. The tests share the fixture's clock `now`, the
 * credentials it remembers and the map from public ids to userIds. Moving `now` before a save
 * decides which period the levels count in and who wins a tie, so the order of saves and clock
 * changes is part of each case. Later tests go below the requests: they prune old periods and
 * removal rows directly, and compare a second backend's or a standalone cache's ranks with the
 * database.
 */
#include <map>

#include "BackendFixture.h"
#include "BoardPeriods.h"
#include "GameForm.h"
#include "PeriodPruner.h"
#include "PublicIds.h"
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
        // The score is the number of levels completed, one less than curLevel: a player saved at 6
        // shows a score of 5.
        UserProfile p = guest(userId, curLevel);
        p.country = country;
        p.hideMe = hideMe;
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
        // player missing from `named`.
        ASSERT_EQ(save(p).status, 100);
        named[PublicIds::of(userId)] = userId;
    }
    // `own` changes the request's subtype, not its data: the kind alone selects the board, as lbId
    // is null in both.
    Answer board(int kind, const std::string& userId, bool own = false) {
        const std::string data = q3d::dumpCompact(Json{{"lbId", nullptr}, {"lbType", kind}});
        return call("leaderBoardMgr", form(own ? "GetOwnLeaderBoard" : "GetLeaderBoard", data, userId));
    }
    // "userId:rank:score" per entry; another player's public id shows as their userId.
    std::vector<std::string> rows(const Answer& a) {
        // A null `data` gives no rows, just as an empty board does, so where a refusal must be
        // told apart from an empty board the test has to check the status too.
        std::vector<std::string> out;
        for (const Json& e : a.data) {
            const std::string id = e.at("userId").get<std::string>();
            // An id not found in `named` passes through unchanged. That covers the viewer's own
            // row, which carries the plain userId, so both forms read alike in the expected rows.
            const auto name = named.find(id);
            out.push_back((name == named.end() ? id : name->second) + ":" +
                          std::to_string(e.at("rank").get<int>()) + ":" + e.at("score").get<std::string>());
        }
        return out;
    }
    using Rows = std::vector<std::string>;
    std::map<std::string, std::string> named;  // public id → userId
};
KOVA_ON_BOTH_DATABASES(LeaderBoardManagerTest);

// With the clock starting at T, "late" reaches level 6 at T and "early" at T-60, although saved
// second. Both score 5, so the moment of reaching the level has to decide, not the order of
// saving.
TEST_P(LeaderBoardManagerTest, RanksByLevelsCompletedAndTheEarlierAchieverFirstOnTies) {
    player("late", 6);
    now = now.addSeconds(-60);
    player("early", 6);
    // 120 seconds on from T-60 is T+60, later than both tied saves.
    now = now.addSeconds(120);
    player("top", 9);
    player("new", 1);
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "late")),
              (Rows{"top:1:8", "early:2:5", "late:3:5", "new:4:0"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "late", true)), (Rows{"late:3:5"}));

    // Reaching the same level again later (another device's save) keeps the earlier moment.
    now = now.addSeconds(60);
    // This save comes at T+120. If it replaced the stored moment, "early" would fall behind "late"
    // (T) to rank 3.
    player("early", 6);
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "early", true)), (Rows{"early:2:5"}));
}

// A hideMe of 100 hides a player and -100 shows them. At level 12 "shy" would lead these boards,
// so a leak would change both the row counts and the ranks.
TEST_P(LeaderBoardManagerTest, HiddenPlayersAreOnNoBoardTheirOwnViewIncluded) {
    player("shy", 12, "Canada", 100);
    player("a", 5);
    player("b", 3);
    for (int kind : {LeaderBoardTypes::GLOBAL, LeaderBoardTypes::WEEKLY, LeaderBoardTypes::MONTHLY,
                     LeaderBoardTypes::COUNTRY}) {
        EXPECT_EQ(rows(board(kind, "a")).size(), 2u) << kind;
        const Answer own = board(kind, "shy", true);
        // Being hidden is not an error: the own view succeeds and is empty.
        EXPECT_EQ(own.status, 100) << kind;
        EXPECT_EQ(rows(own), Rows{}) << kind;
    }
    // "a" is first with 4, not second, so a hidden player leaves no gap in the ranks.
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "a", true)), (Rows{"a:1:4"}));
}

TEST_P(LeaderBoardManagerTest, NoBoardCarriesAnotherPlayersIds) {
    UserProfile linked = guest("linked", 9);
    linked.facebookId = "fb-9";
    // Both players need the same country, or the country board would hold one row instead of the
    // two expected below.
    linked.country = "Canada";
    ASSERT_EQ(save(linked, "fb-9", tokenFor("fb-9")).status, 100);
    player("viewer", 4);
    for (int kind : {LeaderBoardTypes::GLOBAL, LeaderBoardTypes::WEEKLY, LeaderBoardTypes::MONTHLY,
                     LeaderBoardTypes::COUNTRY}) {
        const Answer a = board(kind, "viewer");
        ASSERT_EQ(a.data.size(), 2u) << kind;
        // Level 9 beats level 4 on each of these boards, which is why index 0 is the linked player
        // and index 1 the viewer.
        EXPECT_EQ(a.data[0].at("userId"), PublicIds::of("linked")) << kind;
        EXPECT_EQ(a.data[0].at("facebookId"), "") << kind;
        EXPECT_EQ(a.data[1].at("userId"), "viewer") << "the viewer's own row keeps their id; " << kind;
    }
    // Without the viewer's credential even their own row is shown by its public id.
    forgetCredential("viewer");
    // The board is still served without the credential; what changes is that the caller is no
    // longer recognised as the owner of the row.
    EXPECT_EQ(board(LeaderBoardTypes::GLOBAL, "viewer").data[1].at("userId"), PublicIds::of("viewer"));
    // The linked player's own row carries their Facebook id.
    const Answer own = call("leaderBoardMgr", form("GetOwnLeaderBoard", R"({"lbId":null,"lbType":10})",
                                                   "linked", "fb-9", tokenFor("fb-9")));
    ASSERT_EQ(own.data.size(), 1u);
    EXPECT_EQ(own.data[0].at("facebookId"), "fb-9");
}

// The form is built with load::gameForm so that the credential sent is exactly the one in the
// loop: none, or one that was not issued to "a".
TEST_P(LeaderBoardManagerTest, AnOwnRowIsServedOnlyWithThePlayersCredential) {
    player("a", 5);
    forgetCredential("a");
    for (const char* credential : {"", "kc1.0000", "kc1.guessed"}) {
        const Answer a = call(
            "leaderBoardMgr",
            load::gameForm("GetOwnLeaderBoard", R"({"lbId":null,"lbType":10})", "a", "", "", credential));
        EXPECT_EQ(a.status, -100) << credential;
        EXPECT_EQ(a.errorCode, Answer::NotProven) << credential;
        EXPECT_TRUE(a.data.is_null()) << credential;
    }
}

// Period boards count levels gained within the period, while the global board counts them all. The
// clock is put on each side of a boundary to show that the change happens at the exact second.
TEST_P(LeaderBoardManagerTest, WeeklyAndMonthlyBoardsStartEmptyAtTheirUtcBoundaries) {
    now = q3d::DateTime(2026, 12, 27, 23, 59, 59);  // the last second of a week (a Sunday)
    player("a", 5);                                 // 4 levels this week and month
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), (Rows{"a:1:4"}));

    now = q3d::DateTime(2026, 12, 28, 0, 0, 0);  // Monday
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), Rows{});
    // The 28th starts a new week but not a new month, so the 4 levels are still on the monthly
    // board.
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a")), (Rows{"a:1:4"}));
    player("a", 7);
    // Going from 5 to 7 adds 2 in the new week, and makes 4 + 2 = 6 for December.
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), (Rows{"a:1:2"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a")), (Rows{"a:1:6"}));

    now = q3d::DateTime(2027, 1, 1, 0, 0, 0);
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a")), Rows{});
    // The board has no row for "a" in January, yet the own view answers one with a score of 0,
    // ranked as if it were listed.
    EXPECT_EQ(rows(board(LeaderBoardTypes::MONTHLY, "a", true)), (Rows{"a:1:0"}));
    EXPECT_EQ(rows(board(LeaderBoardTypes::GLOBAL, "a")), (Rows{"a:1:6"}));
}

// The three saves fill five periods: the weeks of 2 November, 14 and 21 December, and the months
// of November and December. With a single player each has one row, so removing one leaves four.
TEST_P(LeaderBoardManagerTest, OldPeriodsAreRemovedAndTheLastOnesKept) {
    now = q3d::DateTime(2026, 11, 4, 12, 0, 0);  // a November week
    player("a", 5);
    now = q3d::DateTime(2026, 12, 16, 12, 0, 0);  // two weeks before the next
    player("a", 7);
    now = q3d::DateTime(2026, 12, 23, 12, 0, 0);
    player("a", 9);
    EXPECT_EQ(pruneOldPeriods(db(), now), 1) << "November's week; its month is the previous one";
    SqlRows periods;
    db().read(
        [&](SqlConnection& c) { periods = c.query("SELECT period FROM board_scores ORDER BY period"); });
    std::vector<std::string> kept;
    for (const SqlRow& r : periods) kept.push_back(r.text(0));
    // Keys are "M" with year and month, or "W" with the date of the week's Monday; sorting by text
    // puts the months first.
    EXPECT_EQ(kept, (std::vector<std::string>{"M2026-11", "M2026-12", "W2026-12-14", "W2026-12-21"}));
    // The current week keeps its own count after pruning: 9 - 7 = 2.
    EXPECT_EQ(rows(board(LeaderBoardTypes::WEEKLY, "a")), (Rows{"a:1:2"}));
}

// The request's data names no country, so the board follows the player who asks. Ranks are counted
// within it: "ca1" is second of two although "de1" has a higher score than both Canadians.
TEST_P(LeaderBoardManagerTest, TheCountryBoardHoldsThePlayersOwnCountry) {
    player("ca1", 4, "Canada");
    player("de1", 9, "Germany");
    player("ca2", 6, "Canada");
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
    // The profile is already linked, but the link alone is not enough: the request itself must
    // carry the login and its token.
    EXPECT_EQ(call("leaderBoardMgr", form("GetLeaderBoard", data, "u1")).errorCode, Answer::NotProven);
    const Answer a = call("leaderBoardMgr", form("GetLeaderBoard", data, "u1", "fb-1", tokenFor("fb-1")));
    // With no friends to list, the board still holds the player's own row.
    EXPECT_EQ(rows(a), (Rows{"u1:1:3"}));
}

// Another server on the same database, with a rank cache of its own, ranks as this one does:
// saves, hiding, showing and removals made through this one included.
TEST_P(LeaderBoardManagerTest, AnotherServersRankCacheFollowsTheDatabase) {
    ServerSettings otherSettings;
    // A zero lifetime makes the second backend look for changes at each request; with a longer one
    // the ranks below could lag behind the saves just made.
    otherSettings.rankCacheMillis = 0;
    // Both backends share the database and, through the lambda, the fixture's clock, so a later
    // change of `now` reaches both.
    KovaBackend other(db(), otherSettings, [this] { return now; });
    const auto ownRank = [&](int kind, const std::string& userId) {
        const Answer a = other.dispatch(
            "leaderBoardMgr",
            form("GetOwnLeaderBoard", Json{{"lbId", nullptr}, {"lbType", kind}}.dump(), userId), "127.0.0.1",
            "h");
        // 0 stands for no row at all, since real ranks start at 1.
        return a.data.empty() ? 0 : a.data[0].at("rank").get<int>();
    };
    player("a", 5);
    player("b", 3);
    player("me", 2);
    EXPECT_EQ(ownRank(LeaderBoardTypes::GLOBAL, "me"), 3);
    EXPECT_EQ(ownRank(LeaderBoardTypes::WEEKLY, "me"), 3);
    player("b", 3, "Canada", 100);  // hidden
    EXPECT_EQ(ownRank(LeaderBoardTypes::GLOBAL, "me"), 2);
    EXPECT_EQ(ownRank(LeaderBoardTypes::WEEKLY, "me"), 2);
    player("b", 3, "Canada", -100);  // shown again, with this week's levels
    // b's 2 levels are above me's 1 again, so showing a player must restore the weekly row as well
    // as the global one.
    EXPECT_EQ(ownRank(LeaderBoardTypes::WEEKLY, "me"), 3);
    now = now.addSeconds(60);
    player("me", 9);
    EXPECT_EQ(ownRank(LeaderBoardTypes::GLOBAL, "me"), 1);
    EXPECT_EQ(ownRank(LeaderBoardTypes::WEEKLY, "a"), 2);
    ASSERT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "me")).status, 100);
    // "me" had passed "a" with 8 against 4; once that row is removed "a" must move up from 2 to 1.
    EXPECT_EQ(ownRank(LeaderBoardTypes::GLOBAL, "a"), 1);
    EXPECT_EQ(ownRank(LeaderBoardTypes::MONTHLY, "a"), 1);
}

// Removal rows are trimmed on the pruner's schedule, but not while a cache that looked
// recently may still need them; a cache that looked too long ago starts again.
TEST_P(LeaderBoardManagerTest, RemovalRowsAreTrimmedOnlyOnceNoRankCacheNeedsThem) {
    constexpr std::int64_t hour = 3600LL * 1'000'000;
    // The cache reads this hand-moved clock, which starts at real time like the times given to
    // pruneOldRemovals. The fixture's `now` serves only as the moment passed to above().
    std::int64_t wall = BoardPeriods::micros(q3d::DateTime::utcNow());
    // The lambda holds `wall` by reference, so each later addition to it ages the cache's last
    // look.
    RankCache cache(0, [&] { return wall; });
    const auto aboveNewcomer = [&] {
        std::size_t above = 0;
        db().read([&](SqlConnection& c) {
            // A newcomer with a score of 0 has every scoring player above, so the result is the
            // number of players the cache still counts.
            above = cache.above(c, BoardPeriods::micros(now), "global", "newcomer", 0, 0);
        });
        return above;
    };
    const auto removalRows = [&] {
        std::int64_t n = 0;
        db().read(
            [&](SqlConnection& c) { n = c.query("SELECT COUNT(*) FROM board_removals")[0].integer(0); });
        return n;
    };
    player("a", 5);
    player("b", 3);
    EXPECT_EQ(aboveNewcomer(), 2u);

    ASSERT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "a")).status, 100);
    EXPECT_EQ(pruneOldRemovals(db(), BoardPeriods::micros(q3d::DateTime::utcNow())), 0) << "a fresh removal";
    wall += hour;
    // The last look was an hour ago, within the time removals are kept, so the cache can learn of
    // a's removal from its row.
    EXPECT_EQ(aboveNewcomer(), 1u) << "seen an hour later";

    ASSERT_EQ(call("userProfileMgr", form("RemoveMyData", "{}", "b")).status, 100);
    // One hour past the keeping time makes both removals old enough, hence the 2 below.
    const std::int64_t dayLater =
        BoardPeriods::micros(q3d::DateTime::utcNow()) + RankCache::RemovalsKeptMicros + hour;
    EXPECT_EQ(pruneOldRemovals(db(), dayLater), 2);
    EXPECT_EQ(removalRows(), 0);
    // b's removal was trimmed before this cache saw it; looking a day after its last look, it
    // reads the database whole.
    wall += RankCache::RemovalsKeptMicros;
    // A cache that carried on from its last look would still count b and answer 1.
    EXPECT_EQ(aboveNewcomer(), 0u);
}

// The cases are no data, an array, the kind as text, an unknown kind next to a valid one, and a
// fraction that would become the valid 10 if it were cut to an integer.
TEST_P(LeaderBoardManagerTest, UnknownBoardsAndMalformedDataAreRefused) {
    for (const char* data : {"", "[]", R"({"lbType":"10"})", R"({"lbType":11})", R"({"lbType":10.5})"}) {
        const Answer a = call("leaderBoardMgr", form("GetLeaderBoard", data, "u1"));
        EXPECT_EQ(a.status, -100) << data;
        EXPECT_EQ(a.errorCode, Answer::BadRequest) << data;
    }
    // The data is well formed here, so the refusal comes from the missing credential and not from
    // the parsing.
    EXPECT_EQ(board(LeaderBoardTypes::GLOBAL, "nobody", true).errorCode, Answer::NotProven)
        << "a player unknown to the backend holds no credential";
}

}  // namespace
}  // namespace kova::test
