#pragma once
// The administrator's view of one player (kova-server admin player … / admin board reset …):
// what is stored about them, all of it for a data request, their removal, a ban, and emptying
// a weekly or monthly board.
#include <optional>
#include <string>

#include "SqlDatabase.h"
#include "platform/datetime.h"
#include "platform/json.h"

namespace kova {

struct PlayerAdmin {
    // The profile, its board rows, whether it is closed and how many devices hold a credential;
    // nullopt when nothing is stored under userId.
    static std::optional<q3d::Json> show(SqlDatabase& db, const std::string& userId);
    // Everything stored about the player: profile, board rows, sessions and device descriptions.
    static std::optional<q3d::Json> exportAll(SqlDatabase& db, const std::string& userId);
    // As the player's own removal: every row gone, the id and logins closed for good.
    static void remove(SqlDatabase& db, const std::string& userId, q3d::DateTime now);
    // A banned player's saves are refused as a deleted one's; their rows stay until removed.
    static void ban(SqlDatabase& db, const std::string& userId, q3d::DateTime now);
    // False when the player was not banned.
    static bool unban(SqlDatabase& db, const std::string& userId);
    // Empties the board "weekly" or "monthly" of the period at `now` (or `period` when given);
    // the rows removed.
    static std::int64_t resetBoard(SqlDatabase& db, const std::string& board, const std::string& period,
                                   q3d::DateTime now);
};

}  // namespace kova
