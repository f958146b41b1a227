/*
 * Reads the list of regenerated levels, rejects it whole if one entry is unusable, and supplies
 * what the level builder applies. load() validates the entries, changesOf() picks out one mode's
 * and keys them by level, and reorder() carries out the seeded shuffle. The later steps rely on
 * that validation and do not repeat it.
 */
#include "storage/LevelRegeneration.h"

#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "storage/ContentFile.h"

namespace q3d {

namespace {

constexpr const char* kFile = "regenerated.json";
// More than this is no longer the level the curve designed.
constexpr int kMostAddedSeconds = 60;

// Why an entry cannot be used, or empty when it can.
std::string entryProblem(const Json& e, int levelCount) {
    // The type tests come before the reads: the value() calls further down would throw on a member
    // of the wrong type. A missing seed or addSeconds counts as 0.
    if (!e.is_object()) return "an entry is not an object";
    const auto mode = e.find("mode");
    if (mode == e.end() || !mode->is_string() || (*mode != "triple" && *mode != "pair"))
        return "an entry's mode is not \"triple\" or \"pair\"";
    const auto level = e.find("level");
    if (level == e.end() || !level->is_number_integer() || level->get<int>() < 2 ||
        level->get<int>() > levelCount)
        return "an entry's level is not one of 2.." + std::to_string(levelCount) +
               " (level 1 is the tutorial)";
    const auto seed = e.find("seed");
    if (seed != e.end() && !seed->is_number_unsigned()) return "an entry's seed is not a whole number from 0";
    const auto add = e.find("addSeconds");
    // Compared as 64-bit so that a huge number is not narrowed into the allowed range first.
    if (add != e.end() && (!add->is_number_unsigned() || add->get<std::uint64_t>() > kMostAddedSeconds))
        return "an entry's addSeconds is not a whole number of 0.." + std::to_string(kMostAddedSeconds);
    if (e.value("seed", 0u) == 0 && e.value("addSeconds", 0) == 0) return "an entry changes nothing";
    const auto reason = e.find("reason");
    if (reason == e.end() || !reason->is_string() || reason->get<std::string>().empty())
        return "an entry gives no reason";
    return {};
}

}  // namespace

std::optional<Json> LevelRegeneration::load(const std::filesystem::path& contentDir, int levelCount,
                                            std::string& error) {
    const std::filesystem::path file = contentDir / kFile;
    std::error_code ec;
    // Having no file is normal and means that no level is changed.
    if (!std::filesystem::exists(file, ec)) return std::optional<Json>(Json::array());
    const auto content = readJsonFile(file, error);
    if (!content) return std::nullopt;
    const auto levels = content->find("levels");
    if (!content->is_object() || levels == content->end() || !levels->is_array()) {
        error = std::string(kFile) + " holds no \"levels\" list";
        return std::nullopt;
    }
    std::set<std::pair<std::string, int>> seen;
    for (const Json& e : *levels) {
        if (std::string problem = entryProblem(e, levelCount); !problem.empty()) {
            error = std::string(kFile) + ": " + problem + ": " + e.dump();
            return std::nullopt;
        }
        // The key is mode and level together, so level 12 may appear once for each mode. A repeat
        // would otherwise silently overwrite the first entry in changesOf().
        if (!seen.emplace(e["mode"].get<std::string>(), e["level"].get<int>()).second) {
            error = std::string(kFile) + ": a level is named twice: " + e.dump();
            return std::nullopt;
        }
    }
    return Json(*levels);
}

std::map<int, LevelRegeneration::Change> LevelRegeneration::changesOf(const Json& entries, bool triple) {
    std::map<int, Change> changes;
    for (const Json& e : entries) {
        if (e.at("mode") == (triple ? "triple" : "pair"))
            changes[e.at("level").get<int>()] = {e.value("seed", 0u), e.value("addSeconds", 0)};
    }
    return changes;
}

// Mode and level are mixed into the seed, so one seed gives each level its own order. Any change
// to the mixing or to the draws re-deals every seeded level.
std::vector<int> LevelRegeneration::reorder(std::vector<int> kinds, unsigned seed, bool triple, int level) {
    // mt19937 and seed_seq are the same on every standard library; the shuffle is our own,
    // since std::shuffle's draws are not.
    std::seed_seq mixed{seed, triple ? 800u : 900u, static_cast<unsigned>(level)};
    std::mt19937 random(mixed);
    // Swaps from the back, where j may equal i - 1 and leave a kind in place. For {0,1,2,3}, draws
    // of 1, 0 and 1 give {0,3,2,1}, then {2,3,0,1}, then no change.
    for (std::size_t i = kinds.size(); i > 1; --i) {
        const std::size_t j = random() % i;
        std::swap(kinds[i - 1], kinds[j]);
    }
    return kinds;
}

}  // namespace q3d
