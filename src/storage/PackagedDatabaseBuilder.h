#pragma once
// Builds the database shipped with the game from the files in content/: the tables the
// game creates, DailyRewardDef (empty), the level rows of both modes, the starting feature
// configuration and the version notes, stamped with the code's schema version so a first
// run needs no upgrade. Used by tools/dbgen at build time and by tests.
#include <filesystem>
#include <string>

#include "platform/orm.h"

namespace q3d {

struct PackagedDatabaseBuilder {
    // Reads levels.json, features.json and appversions.json from contentDir and writes
    // outFile (replaced whole, through a temporary file). Fails, writing nothing, when an
    // input is missing or malformed or a level breaks a level rule.
    static DbResult build(const std::filesystem::path& contentDir, const std::filesystem::path& outFile);
};

}  // namespace q3d
