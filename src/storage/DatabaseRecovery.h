#pragma once
// Saving what a damaged player database still holds. What the player owns (the profile, the
// feature rows the backend sent, the daily-reward calendar with its claims) is read as far as
// the damage allows and put into a fresh copy of the packaged database, so a damaged file
// never costs progress that can still be read, and the player hears what was kept.
#include <filesystem>
#include <vector>

#include "platform/orm.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/UserProfile.h"
#include "storage/DailyRewardDef.h"
#include "storage/PlayerNotices.h"

namespace q3d {

struct Salvage {
    std::vector<UserProfile> profiles;  // at most one: the table holds one row
    std::vector<FeaturesConfig> configs;
    std::vector<DailyRewardDef> rewards;
};

// True when the file starts with SQLite's header; an empty or garbled file is no database.
bool hasDatabaseHeader(const std::filesystem::path& file);
// Opens the file read-only and keeps every row read before a table's damage stops its read;
// a profile without an id or a level is not kept. Nothing when the file cannot be opened.
Salvage salvageFrom(const std::filesystem::path& damaged);
// Writes the salvaged rows over the fresh database's, in one transaction.
DbResult restoreInto(Database& fresh, const Salvage& kept);
// What the player is told: what was kept, and where the damaged file was put (if anywhere).
PlayerNotice recoveryNotice(const Salvage& kept, const std::filesystem::path& aside);

}  // namespace q3d
