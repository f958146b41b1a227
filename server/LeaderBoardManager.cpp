/*
 * Answers the two leaderboard requests with a JSON list: the best rows of a board, or at most one
 * row for the player. handle() checks the request and settles which board is meant, then reads
 * within one db_.read call. Lists are ranked by the SQL order, while the player's own rank comes
 * from the rank cache, so both must follow the same rules for ties and hidden players. A player
 * without a row gets an empty list, not a refusal.
 */
#include "LeaderBoardManager.h"

#include <limits>

#include "BoardPeriods.h"
#include "PublicIds.h"
#include "protocol/KovaProtocol.h"
#include "protocol/LeaderBoard.h"
#include "protocol/LeaderBoardTypes.h"

namespace kova {

using q3d::Json;
using q3d::KovaProtocol;
using q3d::LeaderBoard;
using q3d::LeaderBoardTypes;

namespace {

// Columns of every list query: userId, firstName, facebookId, score, country. Another
// player's row names them by their public id only; the viewer's own row keeps its ids.
LeaderBoard entry(const SqlRow& row, int rank, const std::string& viewer) {
    LeaderBoard e;
    // An empty viewer means the request proved no identity, and then no row counts as the viewer's
    // own.
    const bool own = !viewer.empty() && row.text(0) == viewer;
    e.userId = own ? row.text(0) : PublicIds::of(row.text(0));
    e.firstName = row.text(1);
    e.facebookId = own ? row.text(2) : "";
    e.score = std::to_string(row.integer(3));
    e.rank = rank;
    e.country = row.text(4);
    return e;
}

// Which board is read. A non-empty period selects board_scores; otherwise the profiles' levels are
// used, narrowed by country for the country board alone.
struct Board {
    int kind;
    std::string period;   // weekly and monthly
    std::string country;  // country
};

// Has to stay the exact opposite of the hideMe test in own(), or a player could be listed without
// having a row of their own.
const char* const visibleProfiles = "p.hideMe <= 0";

// Both queries return the columns in the order entry() reads them. Ties go to the earlier time,
// then to the lower userId, so the order is the same on every call. Sorting by curLevel equals
// sorting by the score shown, curLevel - 1: level 8 shows as 7.
SqlRows top(SqlConnection& c, const Board& b) {
    const std::int64_t limit = LeaderBoardManager::TopRows;
    if (!b.period.empty()) {
        return c.query(
            std::string("SELECT p.userId, p.firstName, p.facebookId, s.score, p.country FROM board_scores s "
                        "JOIN profiles p ON p.userId = s.userId WHERE s.period = ? AND ") +
                visibleProfiles + " ORDER BY s.score DESC, s.achievedAt, s.userId LIMIT ?",
            {b.period, limit});
    }
    const std::string sql = std::string(
                                "SELECT p.userId, p.firstName, p.facebookId, p.curLevel - 1, p.country FROM "
                                "profiles p WHERE ") +
                            visibleProfiles +
                            (b.kind == LeaderBoardTypes::COUNTRY ? " AND p.country = ?" : "") +
                            " ORDER BY p.curLevel DESC, p.levelAt, p.userId LIMIT ?";
    return b.kind == LeaderBoardTypes::COUNTRY ? c.query(sql, {b.country, limit}) : c.query(sql, {limit});
}

// The board's name in the rank cache.
std::string cacheBoard(const Board& b) {
    // The prefix keeps a country's name from colliding with "global" or a period. The friends
    // board would fall through to "global", but own() does not ask for its rank.
    if (!b.period.empty()) return b.period;
    return b.kind == LeaderBoardTypes::COUNTRY ? "country:" + b.country : "global";
}

// The player's own entry, ranked among the visible players; nullopt without a profile.
std::optional<LeaderBoard> own(SqlConnection& c, RankCache& ranks, const Board& b, const std::string& userId,
                               std::int64_t nowMicros) {
    // The first five columns match what entry() expects; levelAt and hideMe follow as columns 5
    // and 6 for use here alone.
    const SqlRows me = c.query(
        "SELECT userId, firstName, facebookId, curLevel - 1, country, levelAt, hideMe FROM profiles WHERE "
        "userId = ?",
        {userId});
    // A hidden player is on no board, their own view of it included.
    if (me.empty() || me[0].integer(6) > 0) return std::nullopt;
    std::int64_t score = me[0].integer(3), reachedAt = me[0].integer(5);
    if (!b.period.empty()) {
        const SqlRows mine = c.query(
            "SELECT score, achievedAt FROM board_scores WHERE userId = ? AND period = ?", {userId, b.period});
        // Without a score in this period the player counts as having 0 levels, reached at the
        // latest possible time, so that anyone level with them is placed ahead.
        score = mine.empty() ? 0 : mine[0].integer(0);
        reachedAt = mine.empty() ? std::numeric_limits<std::int64_t>::max() : mine[0].integer(1);
    }
    const std::size_t above = b.kind == LeaderBoardTypes::FRIENDS
                                  ? 0
                                  : ranks.above(c, nowMicros, cacheBoard(b), userId, score, reachedAt);
    // The rank is one more than the number of players ahead: 0 ahead gives 1, 41 ahead give 42.
    LeaderBoard e = entry(me[0], static_cast<int>(above) + 1, userId);
    // entry() filled in the level total from the profile; on a weekly or monthly board the
    // period's score has to replace it.
    e.score = std::to_string(score);
    return e;
}

}  // namespace

Answer LeaderBoardManager::handle(const KovaRequest& r) {
    if (r.code != KovaProtocol::GetLeaderBoard && r.code != KovaProtocol::GetOwnLeaderBoard)
        return Answer::refused(Answer::UnknownRequest, "not a leaderboard request");
    const auto json = r.dataJson();
    if (!json || !json->is_object()) return Answer::refused(Answer::BadRequest, "data must be a JSON object");
    const auto kindIt = json->find("lbType");
    if (kindIt == json->end() || !kindIt->is_number_integer())
        return Answer::refused(Answer::BadRequest, "\"lbType\" must be a whole number");
    const int kind = kindIt->get<int>();
    Board board{kind, "", ""};
    // The period comes from the request's arrival time, so one request keeps to one week or month
    // even if it is served after the turn. The country is filled in later, since it needs the
    // database.
    switch (kind) {
        case LeaderBoardTypes::GLOBAL:
        case LeaderBoardTypes::COUNTRY:
        case LeaderBoardTypes::FRIENDS:
            break;
        case LeaderBoardTypes::WEEKLY:
            board.period = BoardPeriods::week(r.now);
            break;
        case LeaderBoardTypes::MONTHLY:
            board.period = BoardPeriods::month(r.now);
            break;
        default:
            return Answer::refused(Answer::BadRequest,
                                   "\"lbType\" " + std::to_string(kind) + " is no leaderboard");
    }
    // Tested before the credential, so a friends request lacking the Facebook proof gets NotProven
    // whether or not it is authenticated.
    if (kind == LeaderBoardTypes::FRIENDS && !(r.provenFacebookId && !r.userId.empty()))
        return Answer::refused(Answer::NotProven, "the friends board needs a verified Facebook login");
    // The friends board yields the player's own row under either request code, so it needs the
    // credential in both cases.
    const bool ownRow = r.code == KovaProtocol::GetOwnLeaderBoard || kind == LeaderBoardTypes::FRIENDS;
    if (ownRow && !r.authenticated) return Answer::notAuthorised();
    // The viewer's ids appear on their own row only when the request proves who they are.
    const std::string viewer = r.authenticated ? r.userId : "";

    Json list = Json::array();
    db_.read([&](SqlConnection& c) {
        if (kind == LeaderBoardTypes::COUNTRY) {
            const SqlRows mine = c.query("SELECT country FROM profiles WHERE userId = ?", {r.userId});
            // The stored country wins over the one sent, which serves only a player without a
            // profile.
            board.country = mine.empty() ? r.country : mine[0].text(0);
        }
        if (r.code == KovaProtocol::GetLeaderBoard && kind != LeaderBoardTypes::FRIENDS) {
            int rank = 0;
            // Ranks are positions from 1 up, so players with equal scores still get different
            // ranks.
            for (const SqlRow& row : top(c, board)) list.push_back(Json(entry(row, ++rank, viewer)));
            return;
        }
        if (r.userId.empty()) return;
        if (auto me = own(c, ranks_, board, r.userId, BoardPeriods::micros(r.now))) {
            if (kind == LeaderBoardTypes::FRIENDS) me->rank = 1;
            list.push_back(Json(*me));
        }
    });
    return Answer::ok(std::move(list));
}

}  // namespace kova
