#pragma once
// Player credentials. A player's first save is answered with a random secret; the game keeps
// it and sends it with every request that reads or changes the player's data. Each device
// holds its own (a login on a second device is given a new one), and only a digest of each is
// stored, so a copy of the database proves nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SqlDatabase.h"

namespace kova {

struct Credentials {
    // The newest this many of a player's credentials stay valid.
    static constexpr std::int64_t KeptPerPlayer = 16;

    // "kc1." and 64 hex digits of fresh randomness.
    static std::string newSecret();
    static std::string digest(std::string_view secret);

    // Stores a new credential of userId and returns it; the oldest beyond KeptPerPlayer lapse.
    static std::string issue(SqlConnection& c, const std::string& userId, std::int64_t nowMicros);
    // The player a secret belongs to; nullopt for an unknown or empty secret.
    static std::optional<std::string> ownerOf(SqlConnection& c, const std::string& secret);
    // Whether any credential was ever issued to userId.
    static bool issuedTo(SqlConnection& c, const std::string& userId);
    static void revokeAll(SqlConnection& c, const std::string& userId);
};

}  // namespace kova
