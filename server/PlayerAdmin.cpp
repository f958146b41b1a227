/*
 * Carries out an administrator's actions on stored players. show and exportAll gather rows from
 * several tables into one JSON object inside a single read. remove and ban first close the player
 * through closeWithLogins and then change the rows in the same transaction, so a failure leaves
 * neither half done. resetBoard works on a whole period rather than on one player.
 */
#include "PlayerAdmin.h"

#include <stdexcept>

#include "BoardPeriods.h"
#include "ClosedPlayers.h"
#include "ProfileManager.h"

namespace kova {

using q3d::Json;

namespace {

// The table name is joined into the statement because a placeholder can stand only for a value;
// callers pass fixed names, never input.
Json bodies(SqlConnection& c, const char* table, const std::string& userId) {
    Json list = Json::array();
    for (const SqlRow& row : c.query(
             std::string("SELECT body FROM ") + table + " WHERE userId = ? ORDER BY receivedAt", {userId})) {
        auto parsed = q3d::parseJson(row.text(0));
        // A body that does not parse is still listed, as a plain string, so the export does not
        // lose it.
        list.push_back(parsed ? *parsed : Json(row.text(0)));
    }
    return list;
}

Json boardRows(SqlConnection& c, const std::string& userId) {
    Json rows = Json::array();
    for (const SqlRow& row :
         c.query("SELECT period, score FROM board_scores WHERE userId = ? ORDER BY period", {userId}))
        rows.push_back({{"period", row.text(0)}, {"score", row.integer(1)}});
    return rows;
}

std::optional<Json> profile(SqlConnection& c, const std::string& userId) {
    const SqlRows rows = c.query("SELECT body FROM profiles WHERE userId = ?", {userId});
    if (rows.empty()) return std::nullopt;
    auto parsed = q3d::parseJson(rows[0].text(0));
    // Keeps a stored access token out of what show and exportAll return.
    if (parsed && parsed->is_object()) parsed->erase("fbAccessToken");
    return parsed;
}

// Locks the player and records them closed together with the logins their profile holds, so no
// device of the same account can bring them back.
void closeWithLogins(SqlConnection& c, const std::string& userId, const char* reason, q3d::DateTime now) {
    // The same key ProfileManager::save locks: a save under way finishes first, and a later one
    // finds the player already closed.
    c.lockKey("profile:" + userId);
    const SqlRows rows = c.query("SELECT facebookId, appleId FROM profiles WHERE userId = ?", {userId});
    // Without a profile row there are no logins to read, so the id is closed with empty ones.
    ClosedPlayers::close(c, userId, rows.empty() ? "" : rows[0].text(0), rows.empty() ? "" : rows[0].text(1),
                         reason, BoardPeriods::micros(now));
}

}  // namespace

std::optional<Json> PlayerAdmin::show(SqlDatabase& db, const std::string& userId) {
    std::optional<Json> found;
    db.read([&](SqlConnection& c) {
        const auto p = profile(c, userId);
        const SqlRows closed = c.query("SELECT reason FROM closed_players WHERE userId = ?", {userId});
        // A removed player has no profile but still has a closed row, so they are shown with a
        // null profile and the reason.
        if (!p && closed.empty()) return;
        found = Json{{"userId", userId},
                     {"profile", p ? *p : Json(nullptr)},
                     {"boards", boardRows(c, userId)},
                     {"closed", closed.empty() ? Json(nullptr) : Json(closed[0].text(0))},
                     {"devices",
                      c.query("SELECT COUNT(*) FROM credentials WHERE userId = ?", {userId})[0].integer(0)}};
    });
    return found;
}

std::optional<Json> PlayerAdmin::exportAll(SqlDatabase& db, const std::string& userId) {
    std::optional<Json> found;
    db.read([&](SqlConnection& c) {
        const auto p = profile(c, userId);
        // Unlike show, a closed row alone is not enough here: without a profile there is no
        // export.
        if (!p) return;
        found = Json{{"userId", userId},
                     {"profile", *p},
                     {"boards", boardRows(c, userId)},
                     {"sessions", bodies(c, "sessions", userId)},
                     {"deviceInfos", bodies(c, "device_infos", userId)}};
    });
    return found;
}

void PlayerAdmin::remove(SqlDatabase& db, const std::string& userId, q3d::DateTime now) {
    db.transaction([&](SqlConnection& c) {
        // Must come before erasePlayer, which deletes the profile row the logins are read from.
        closeWithLogins(c, userId, ClosedPlayers::Deleted, now);
        erasePlayer(c, userId);
    });
}

void PlayerAdmin::ban(SqlDatabase& db, const std::string& userId, q3d::DateTime now) {
    db.transaction([&](SqlConnection& c) {
        closeWithLogins(c, userId, ClosedPlayers::Banned, now);
        // Off the boards at once: a ban is usually for what the boards show.
        c.exec("DELETE FROM board_scores WHERE userId = ?", {userId});
        // The profile row stays, with hideMe overwritten; savedAt moves too because the rank
        // caches find changed profiles by it.
        c.exec("UPDATE profiles SET hideMe = 100, savedAt = ? WHERE userId = ?",
               {BoardPeriods::micros(now), userId});
        // Tells the rank caches to take the player off, as the deleted score rows leave nothing
        // for them to read.
        noteRemoval(c, userId);
    });
}

bool PlayerAdmin::unban(SqlDatabase& db, const std::string& userId) {
    bool lifted = false;
    db.transaction([&](SqlConnection& c) { lifted = ClosedPlayers::unban(c, userId); });
    return lifted;
}

// A given period is used as it stands, and board is then not looked at. With none, "weekly" on
// 2026-12-23 becomes "W2026-12-21", and a board other than weekly or monthly throws before the
// database is touched.
std::int64_t PlayerAdmin::resetBoard(SqlDatabase& db, const std::string& board, const std::string& period,
                                     q3d::DateTime now) {
    std::string which = period;
    if (which.empty()) {
        if (board == "weekly")
            which = BoardPeriods::week(now);
        else if (board == "monthly")
            which = BoardPeriods::month(now);
        else
            throw std::runtime_error("the board to reset is weekly or monthly, not \"" + board + "\"");
    }
    std::int64_t removed = 0;
    db.transaction([&](SqlConnection& c) {
        // Counted before the delete, in the same transaction, because afterwards the rows are
        // gone.
        removed = c.query("SELECT COUNT(*) FROM board_scores WHERE period = ?", {which})[0].integer(0);
        c.exec("DELETE FROM board_scores WHERE period = ?", {which});
    });
    return removed;
}

}  // namespace kova
