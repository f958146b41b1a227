/*
 * Fills a database with made-up players and measures how long rank requests take on it.
 * seedPlayers gathers rows in batches and writes many batches in one transaction. run needs such
 * players to exist: it draws some of them, issues each a credential, and sends leaderboard
 * requests through a backend of its own. The first request of each board is timed apart, and the
 * rest are sorted for the percentiles. Both use random generators with fixed seeds, so repeated
 * runs draw the same sequence.
 */
#include "RankBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "BoardPeriods.h"
#include "Credentials.h"
#include "KovaBackend.h"
#include "protocol/FormFields.h"

namespace kova {

namespace {

// 50 batches of 200 make up to 10,000 players a transaction.
constexpr std::int64_t BatchRows = 200;
constexpr std::size_t BatchesPerCommit = 50;
const char* const countries[] = {"Canada", "Germany", "India", "Brazil",
                                 "Japan",  "France",  "Kenya", "Mexico"};

std::string seedId(std::int64_t i) { return "seed-" + std::to_string(i); }

// "(?, ?, …), (?, ?, …)…": rows of `columns` placeholders.
std::string placeholders(std::int64_t rows, int columns) {
    // Two rows of three columns give "(?, ?, ?), (?, ?, ?)".
    std::string one = "(";
    for (int c = 0; c < columns; ++c) one += c ? ", ?" : "?";
    one += ")";
    std::string all;
    for (std::int64_t r = 0; r < rows; ++r) all += (r ? ", " : "") + one;
    return all;
}

double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

void RankBench::seedPlayers(SqlDatabase& db, std::int64_t n, q3d::DateTime now) {
    std::mt19937_64 random(42);
    // Most players are early in the game, a few far on: a long tail of levels.
    std::exponential_distribution<double> level(1.0 / 300.0);
    std::uniform_int_distribution<std::int64_t> agoMicros(0, std::int64_t{30} * 24 * 3600 * 1000000);
    std::uniform_int_distribution<int> periodScore(1, 60);
    const std::int64_t nowMicros = BoardPeriods::micros(now);
    const std::string week = BoardPeriods::week(now), month = BoardPeriods::month(now);
    // Many statements a transaction: a commit's flush costs more than its rows.
    std::vector<std::pair<SqlParams, SqlParams>> pending;
    // Writes all pending batches in one transaction and empties the list for the next round.
    const auto flush = [&] {
        db.transaction([&](SqlConnection& c) {
            for (const auto& [profiles, scores] : pending) {
                // The parameters lie flat, seven to a profile, so a full batch of 1400 makes 200
                // rows. The 7 must change together with the column list.
                c.exec(
                    "INSERT INTO profiles (userId, firstName, country, curLevel, levelAt, savedAt, body) "
                    "VALUES " +
                        placeholders(static_cast<std::int64_t>(profiles.size()) / 7, 7) +
                        " ON CONFLICT (userId) DO NOTHING",
                    profiles);
                // A batch in which nobody drew a score would leave VALUES with no rows, which is
                // not valid SQL.
                if (!scores.empty())
                    c.exec("INSERT INTO board_scores (userId, period, score, achievedAt) VALUES " +
                               placeholders(static_cast<std::int64_t>(scores.size()) / 4, 4) +
                               " ON CONFLICT (userId, period) DO NOTHING",
                           scores);
            }
        });
        pending.clear();
    };
    for (std::int64_t first = 0; first < n; first += BatchRows) {
        SqlParams profiles, scores;
        // The last batch may be short: 450 players make batches of 200, 200 and 50.
        for (std::int64_t i = first; i < std::min(n, first + BatchRows); ++i) {
            // The draw has a mean of 300 and can round down to 0, so 1 is added to make level 1
            // the lowest; the tail is cut at 5000.
            const std::int64_t curLevel =
                std::min<std::int64_t>(5000, 1 + static_cast<std::int64_t>(level(random)));
            const std::int64_t at = nowMicros - agoMicros(random);
            const std::string country = countries[random() % std::size(countries)];
            const std::string name = "Seed " + std::to_string(i);
            const q3d::Json body = {{"userId", seedId(i)},
                                    {"firstName", name},
                                    {"country", country},
                                    {"curLevel", curLevel},
                                    {"hideMe", -100}};
            // The order must match the columns of the INSERT in flush; the same moment serves as
            // both levelAt and savedAt.
            for (SqlValue v : {SqlValue(seedId(i)), SqlValue(name), SqlValue(country), SqlValue(curLevel),
                               SqlValue(at), SqlValue(at), SqlValue(q3d::dumpCompact(body))})
                profiles.push_back(std::move(v));
            // About half played this week.
            if (random() % 2 == 0) {
                const std::int64_t score = periodScore(random);
                // One score goes to both periods, so a player who played adds two rows of four
                // values.
                for (const std::string& period : {week, month}) {
                    for (SqlValue v : {SqlValue(seedId(i)), SqlValue(period), SqlValue(score), SqlValue(at)})
                        scores.push_back(std::move(v));
                }
            }
        }
        pending.emplace_back(std::move(profiles), std::move(scores));
        // A full set of batches is written at once, which also bounds the memory held; the
        // remainder is written after the loop.
        if (pending.size() == BatchesPerCommit) flush();
    }
    if (!pending.empty()) flush();
}

q3d::Json RankBench::run(SqlDatabase& db, int lookups, q3d::DateTime now) {
    std::int64_t players = 0;
    db.read([&](SqlConnection& c) { players = c.query("SELECT COUNT(*) FROM profiles")[0].integer(0); });
    if (players == 0) return {{"error", "the database holds no players: run admin seed-players first"}};

    std::mt19937_64 random(7);
    // The range comes from the count of all profiles, so a drawn number may have no seed player
    // behind it; such ids are passed over below.
    std::uniform_int_distribution<std::int64_t> pick(0, players - 1);
    struct Asker {
        std::string userId;
        std::string credential;
    };
    std::vector<Asker> askers;
    db.transaction([&](SqlConnection& c) {
        // At most 1000 askers are prepared; with more look-ups than askers they are used again in
        // turn.
        for (int i = 0; i < std::min(lookups, 1000); ++i) {
            const std::string id = seedId(pick(random));
            if (c.query("SELECT 1 FROM profiles WHERE userId = ?", {id}).empty()) continue;
            askers.push_back({id, Credentials::issue(c, id, BoardPeriods::micros(now))});
        }
    });
    if (askers.empty()) return {{"error", "no seed players found"}};

    KovaBackend backend(db, ServerSettings{});
    const int boards[] = {10, 50, 60, 70};
    const auto ask = [&](const Asker& a, int board) {
        using q3d::FormFields;
        const q3d::FormCodec::Fields form = {
            {FormFields::data, q3d::dumpCompact(q3d::Json{{"lbId", nullptr}, {"lbType", board}})},
            {FormFields::apiSubType, "GetOwnLeaderBoard"},
            {FormFields::userId, a.userId},
            {FormFields::credential, a.credential}};
        // The form is built before the clock starts, so only the dispatch is measured. A steady
        // clock is not moved by adjustments of the system time.
        const auto start = std::chrono::steady_clock::now();
        const Answer answer = backend.dispatch("leaderBoardMgr", form, "127.0.0.1", "bench");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        return std::pair{answer.status == 100, took.count()};
    };
    double warmup = 0;
    // One request of each board comes first, so that loading the boards does not show up in the
    // percentiles.
    for (const int board : boards) warmup += ask(askers[0], board).second;
    std::vector<double> times;
    int failed = 0;
    for (int i = 0; i < lookups; ++i) {
        // Askers and boards rotate separately: with 3 askers, look-up 5 takes asker 2 and board
        // 50.
        const auto [ok, ms] = ask(askers[static_cast<std::size_t>(i) % askers.size()], boards[i % 4]);
        if (!ok) ++failed;
        // A failed request's time is kept as well, so the percentiles cover all look-ups.
        times.push_back(ms);
    }
    // percentile reads by position and depends on this order.
    std::sort(times.begin(), times.end());
    return {{"players", players},
            {"p50_ms", percentile(times, 0.5)},
            {"p99_ms", percentile(times, 0.99)},
            {"lookups", lookups},
            {"failed", failed},
            {"warmup_ms", warmup},
            {"database", db.kind()}};
}

}  // namespace kova
