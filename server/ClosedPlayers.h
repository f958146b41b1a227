#pragma once
// Players who deleted their data or were banned. Their id and the logins they had stay here,
// so a save from another device of the same player is refused rather than bringing them back.
#include <cstdint>
#include <string>

#include "Answer.h"
#include "SqlDatabase.h"

namespace kova {

struct ClosedPlayers {
    static constexpr const char* Deleted = "deleted";
    static constexpr const char* Banned = "banned";

    // userId is closed, or facebookId or appleId (when not empty) belonged to a closed player.
    static bool closed(SqlConnection& c, const std::string& userId, const std::string& facebookId,
                       const std::string& appleId = "");
    static void close(SqlConnection& c, const std::string& userId, const std::string& facebookId,
                      const std::string& appleId, const char* reason, std::int64_t nowMicros);
    // Lifts a ban; a deletion stays. False when userId is not banned.
    static bool unban(SqlConnection& c, const std::string& userId);
    // What a closed player's device is told: it wipes its data and blocks, as after a deletion.
    static Answer refusal();
};

}  // namespace kova
