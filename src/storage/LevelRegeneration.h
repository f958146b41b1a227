#pragma once
// Levels the sweep found unfair and had regenerated (content/regenerated.json): each names its
// mode, its level, why it was regenerated and how. A seed (from 1) lists every kind the
// spawner may draw from (the unlocked ones too) in a seeded order, so another set of shapes
// is dealt into the same room: the cure for a deal that leaves a careful player stuck. Added seconds are the
// cure for a level whose clock is too tight whatever the deal, since a careful player's pace does not depend
// on it. The level keeps its kinds count and the kinds it may draw either way.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace q3d {

struct LevelRegeneration {
    // The file's validated entries as a JSON array; an empty array when there is no file.
    // nullopt (and error set) when the file is malformed or an entry is not a level we ship.
    static std::optional<Json> load(const std::filesystem::path& contentDir, int levelCount,
                                    std::string& error);

    struct Change {
        unsigned seed = 0;   // 0: the deal stays
        int addSeconds = 0;  // added to the level's time
        bool operator==(const Change&) const = default;
    };
    // One mode's regenerated levels, by level.
    static std::map<int, Change> changesOf(const Json& entries, bool triple);

    // The kinds in the seeded order for this level: the same kinds, the same order for the
    // same seed, mode and level on every machine.
    static std::vector<int> reorder(std::vector<int> kinds, unsigned seed, bool triple, int level);
};

}  // namespace q3d
