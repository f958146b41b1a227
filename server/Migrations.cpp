#include "Migrations.h"

#include <vector>

namespace kova {

namespace {

// Never edit a step once released: add a new one.
const std::vector<std::vector<const char*>> steps = {
    {
        // One row per player; body is the profile as stored, the other columns are what
        // look-ups and boards select on. levelAt: when curLevel last rose (microseconds).
        "CREATE TABLE IF NOT EXISTS profiles ("
        " userId TEXT PRIMARY KEY,"
        " facebookId TEXT NOT NULL DEFAULT '',"
        " appleId TEXT NOT NULL DEFAULT '',"
        " firstName TEXT NOT NULL DEFAULT '',"
        " country TEXT NOT NULL DEFAULT '',"
        " hideMe INTEGER NOT NULL DEFAULT -100,"
        " curLevel INTEGER NOT NULL DEFAULT 0,"
        " levelAt BIGINT NOT NULL DEFAULT 0,"
        " savedAt BIGINT NOT NULL DEFAULT 0,"
        " body TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS profiles_facebook ON profiles(facebookId)",
        "CREATE INDEX IF NOT EXISTS profiles_apple ON profiles(appleId)",
        "CREATE INDEX IF NOT EXISTS profiles_board ON profiles(curLevel DESC, levelAt, userId)",
        // Levels completed per calendar period ("W2026-12-21" weeks from Monday, "M2026-12").
        "CREATE TABLE IF NOT EXISTS board_scores ("
        " userId TEXT NOT NULL,"
        " period TEXT NOT NULL,"
        " score INTEGER NOT NULL,"
        " achievedAt BIGINT NOT NULL,"
        " PRIMARY KEY (userId, period))",
        "CREATE INDEX IF NOT EXISTS board_scores_rank ON board_scores(period, score DESC, achievedAt, "
        "userId)",
        // Feature rows as the game stores them; updatedAt is the refresh cursor.
        "CREATE TABLE IF NOT EXISTS features ("
        " type INTEGER PRIMARY KEY,"
        " updatedAt TEXT NOT NULL,"
        " body TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS features_updated ON features(updatedAt)",
        "CREATE TABLE IF NOT EXISTS device_infos (userId TEXT NOT NULL, receivedAt BIGINT NOT NULL, body "
        "TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS sessions (userId TEXT NOT NULL, receivedAt BIGINT NOT NULL, body TEXT "
        "NOT NULL)",
        "CREATE INDEX IF NOT EXISTS device_infos_user ON device_infos(userId)",
        "CREATE INDEX IF NOT EXISTS sessions_user ON sessions(userId)",
    },
    {
        // Digests of the credentials issued to players (Credentials.h).
        "CREATE TABLE IF NOT EXISTS credentials ("
        " digest TEXT PRIMARY KEY,"
        " userId TEXT NOT NULL,"
        " issuedAt BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS credentials_user ON credentials(userId, issuedAt)",
        // Players who deleted their data or were banned, and the logins they had: a save from
        // any of them is refused, so a second device cannot bring a deleted player back.
        "CREATE TABLE IF NOT EXISTS closed_players ("
        " userId TEXT PRIMARY KEY,"
        " facebookId TEXT NOT NULL DEFAULT '',"
        " appleId TEXT NOT NULL DEFAULT '',"
        " reason TEXT NOT NULL,"
        " closedAt BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS closed_players_facebook ON closed_players(facebookId)",
        "CREATE INDEX IF NOT EXISTS closed_players_apple ON closed_players(appleId)",
        // Request ids of session and device writes already stored: a retry is stored once.
        "ALTER TABLE sessions ADD COLUMN requestId TEXT",
        "ALTER TABLE device_infos ADD COLUMN requestId TEXT",
        "CREATE UNIQUE INDEX IF NOT EXISTS sessions_request ON sessions(userId, requestId)",
        "CREATE UNIQUE INDEX IF NOT EXISTS device_infos_request ON device_infos(userId, requestId)",
    },
    {
        // What each server's rank cache (RankCache.h) reads to follow the boards: changed
        // profiles, changed board rows, and players taken off the boards.
        "CREATE INDEX IF NOT EXISTS profiles_saved ON profiles(savedAt)",
        "CREATE INDEX IF NOT EXISTS board_scores_achieved ON board_scores(achievedAt)",
        "CREATE TABLE IF NOT EXISTS board_removals (userId TEXT NOT NULL, removedAt BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS board_removals_at ON board_removals(removedAt)",
        // The country board's top rows. (One statement over two lines, not two.)
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "CREATE INDEX IF NOT EXISTS profiles_country_board ON profiles(country, curLevel DESC, levelAt, "
        "userId)",
    },
};

}  // namespace

int migrate(SqlDatabase& db) {
    int version = 0;
    db.transaction([&](SqlConnection& c) {
        // Several servers may start at once against one PostgreSQL: one migrates, the others wait.
        c.lockKey("kova_schema");
        c.exec("CREATE TABLE IF NOT EXISTS kova_schema (version INTEGER NOT NULL)");
        const SqlRows rows = c.query("SELECT version FROM kova_schema");
        if (rows.empty()) c.exec("INSERT INTO kova_schema (version) VALUES (0)");
        version = rows.empty() ? 0 : static_cast<int>(rows[0].integer(0));
        for (std::size_t i = static_cast<std::size_t>(version); i < steps.size(); ++i) {
            for (const char* statement : steps[i]) c.exec(statement);
            version = static_cast<int>(i + 1);
        }
        c.exec("UPDATE kova_schema SET version = ?", {std::int64_t{version}});
    });
    return version;
}

}  // namespace kova
