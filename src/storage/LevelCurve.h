#pragma once
// Turns the level-generation settings (content/levels.json) into the level rows of both
// play modes, and checks rows against the rules every shipped level must keep.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/GameLevel.h"

namespace q3d {

struct LevelCurve {
    // levels.json of the content folder, with "catalogueSize" set to the number of kinds in
    // catalogue.json and "regenerated" to the entries of regenerated.json (LevelRegeneration.h).
    // nullopt (and error set) when a file is missing or malformed.
    static std::optional<nlohmann::json> loadSettings(const std::filesystem::path& contentDir,
                                                      std::string& error);

    // Builds the rows of one mode: triple (GameLevel3x) when triple is true, pair
    // (GameLevel) otherwise, levels 1..levelCount in order. Deterministic.
    static std::vector<GameLevel> build(const nlohmann::json& settings, bool triple);

    // Every rule a level must keep; returns one line per broken rule (empty when all hold).
    static std::vector<std::string> check(const nlohmann::json& settings, const std::vector<GameLevel>& rows,
                                          bool triple);
};

}  // namespace q3d
