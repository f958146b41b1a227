/*
 * Records players who may not come back and answers whether a player or one of their logins is
 * among them. Each row is keyed by userId and carries the reason that unban depends on.
 */
#include "ClosedPlayers.h"

namespace kova {

// Empty logins are skipped because close writes them as they come: looking for an empty one would
// match closed players who had no such login.
bool ClosedPlayers::closed(SqlConnection& c, const std::string& userId, const std::string& facebookId,
                           const std::string& appleId) {
    if (!c.query("SELECT 1 FROM closed_players WHERE userId = ?", {userId}).empty()) return true;
    if (!facebookId.empty() &&
        !c.query("SELECT 1 FROM closed_players WHERE facebookId = ? LIMIT 1", {facebookId}).empty())
        return true;
    return !appleId.empty() &&
           !c.query("SELECT 1 FROM closed_players WHERE appleId = ? LIMIT 1", {appleId}).empty();
}

// Closing a player again replaces the logins, reason and time, so deleting a banned player leaves
// a row that unban no longer lifts.
void ClosedPlayers::close(SqlConnection& c, const std::string& userId, const std::string& facebookId,
                          const std::string& appleId, const char* reason, std::int64_t nowMicros) {
    c.exec(
        "INSERT INTO closed_players (userId, facebookId, appleId, reason, closedAt) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (userId) DO UPDATE SET facebookId = excluded.facebookId, appleId = excluded.appleId, "
        "reason = excluded.reason, closedAt = excluded.closedAt",
        {userId, facebookId, appleId, std::string(reason), nowMicros});
}

bool ClosedPlayers::unban(SqlConnection& c, const std::string& userId) {
    const bool banned = !c.query("SELECT 1 FROM closed_players WHERE userId = ? AND reason = ?",
                                 {userId, std::string(Banned)})
                             .empty();
    if (banned) c.exec("DELETE FROM closed_players WHERE userId = ?", {userId});
    return banned;
}

Answer ClosedPlayers::refusal() { return Answer::refused(Answer::Closed, "this player's data was deleted"); }

}  // namespace kova
