/*
 * Computes level rows from JSON settings and verifies finished rows against the same settings.
 * loadSettings must come first, since it adds the catalogue size that build and check both read,
 * and the regenerated entries that build applies. Both walk the levels in ascending order while
 * collecting the kinds unlocked so far, because a level's candidate pool depends on the levels
 * before it. Settings are read with at(), so a missing or mistyped member throws and the caller
 * has to catch it.
 */
#include "storage/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/json.h"
#include "storage/ContentFile.h"
#include "storage/LevelRegeneration.h"

namespace q3d {

namespace {

using nlohmann::json;

// A curve is a list of [level, value] points joined by straight lines; the end values hold
// outside the points.
double curveAt(const json& points, int level) {
    // Needs at least one point, and points sorted by level. With [1,10] and [11,30], level 6 gives
    // 10 + 20 * 5 / 10 = 20; level 40 gives 30.
    const auto& first = points.front();
    if (level <= first[0].get<int>()) return first[1].get<double>();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const int l0 = points[i - 1][0].get<int>(), l1 = points[i][0].get<int>();
        // Earlier passes have ruled out level <= l0, so l1 is greater than l0 here and the
        // division cannot be by zero.
        if (level <= l1) {
            const double v0 = points[i - 1][1].get<double>(), v1 = points[i][1].get<double>();
            return v0 + (v1 - v0) * (level - l0) / static_cast<double>(l1 - l0);
        }
    }
    return points.back()[1].get<double>();
}

// How a level's place in the waves scales its kinds and its seconds per object.
struct Wave {
    double kinds = 1.0;
    double time = 1.0;
};

// The cycle is indexed by the level number itself, not by the distance from "from", and a
// super-hard level takes precedence over its cycle step. With every 10, at 5 and a cycle of 4
// steps, level 25 is super hard and level 26 uses step 2. "every" must not be 0 and the cycle must
// not be empty, since both are divisors.
Wave waveAt(const json& waves, int level) {
    if (level < waves.at("from").get<int>()) return {};
    const json& superHard = waves.at("superHard");
    const json& step = level % superHard.at("every").get<int>() == superHard.at("at").get<int>()
                           ? superHard
                           : waves.at("cycle").at(static_cast<std::size_t>(level) % waves.at("cycle").size());
    return {step.at("kinds").get<double>(), step.at("time").get<double>()};
}

std::string joinList(const std::vector<int>& values) {
    std::string out;
    for (int v : values) {
        if (!out.empty()) out += ',';
        out += std::to_string(v);
    }
    return out;
}

std::vector<int> splitList(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so an empty text or a trailing comma yields
    // an empty piece, on which stoi throws; check() turns that into a problem line. For "3,7" the
    // pieces start at 0 and 2, and start 4 ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        out.push_back(std::stoi(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return out;
}

// The size of the candidate pool the spawner builds for a level: its own kinds, then every
// kind unlocked earlier, duplicates dropped, without the newest unlock (which is forced in
// separately).
std::size_t poolSize(const std::vector<int>& objList, const std::set<int>& earlierUnlocks) {
    // A kind that is both listed and unlocked earlier counts once, through earlierUnlocks. Ten
    // listed kinds and three other unlocks give 10 + 3 - 1 = 12, and the result is still 12 if the
    // list names those three as well.
    std::set<int> own;
    for (int kind : objList) {
        if (!earlierUnlocks.contains(kind)) own.insert(kind);
    }
    return own.size() + earlierUnlocks.size() - (earlierUnlocks.empty() ? 0 : 1);
}

// A regenerated level lists every kind it may draw, the ones unlocked before it too, in its
// seeded order: the spawner's pool follows the list, so the whole pool is dealt anew (the
// unlocks it would have appended are duplicates and dropped).
std::vector<int> regeneratedKinds(std::vector<int> kinds, const std::set<int>& earlierUnlocks, unsigned seed,
                                  bool triple, int level) {
    // The set iterates in ascending order, so the list handed to the seeded shuffle is the same on
    // every run.
    for (int kind : earlierUnlocks) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    return LevelRegeneration::reorder(std::move(kinds), seed, triple, level);
}

}  // namespace

std::optional<json> LevelCurve::loadSettings(const std::filesystem::path& contentDir, std::string& error) {
    auto settings = readJsonFile(contentDir / "levels.json", error);
    // Each file is read only if the one before it loaded, so error keeps the message of the first
    // failure.
    const auto catalogue = settings ? readJsonFile(contentDir / "catalogue.json", error) : std::nullopt;
    if (!catalogue) return std::nullopt;
    const auto kinds = catalogue->find("kinds");
    if (kinds == catalogue->end() || !kinds->is_array() || kinds->empty()) {
        error = "catalogue.json holds no kinds";
        return std::nullopt;
    }
    (*settings)["catalogueSize"] = kinds->size();
    const auto levelCount = settings->find("levelCount");
    // A missing or non-integer levelCount counts as 0 here, which makes load() reject any
    // regenerated entry, as no level lies in 2..0.
    const int count =
        levelCount != settings->end() && levelCount->is_number_integer() ? levelCount->get<int>() : 0;
    auto regenerated = LevelRegeneration::load(contentDir, count, error);
    if (!regenerated) return std::nullopt;
    (*settings)["regenerated"] = std::move(*regenerated);
    return settings;
}

// Each row is finished before its unlock joins earlierUnlocks, so the order of the levels and of
// the steps inside the loop decides the result.
std::vector<GameLevel> LevelCurve::build(const json& settings, bool triple) {
    const json& mode = settings.at(triple ? "triple" : "pair");
    const int levelCount = settings.at("levelCount").get<int>();
    const int catalogue = settings.at("catalogueSize").get<int>();
    const int baseKinds = settings.at("baseKinds").get<int>();
    const int firstUnlock = settings.at("unlock").at("firstLevel").get<int>();
    const int unlockEvery = settings.at("unlock").at("every").get<int>();
    const int slack = settings.at("minPoolSlack").get<int>();
    const json& minKinds = settings.at("minKindsFromLevel");
    const json& waves = settings.at("waves");
    const int roundTo = settings.at("timeRoundTo").get<int>();
    const int perKind = triple ? 3 : 2;
    const auto regenerated = LevelRegeneration::changesOf(
        settings.contains("regenerated") ? settings.at("regenerated") : json::array(), triple);
    // The floor for seconds per object: however hard a wave squeezes the time, a steady player
    // keeps this spare factor. Steady 2.0 with factor 1.2 gives 2.4.
    const double fastest =
        mode.at("steadySecondsPerObject").get<double>() * mode.at("minSpareFactor").get<double>();

    // Kinds 0 to baseKinds - 1 are available from the start, which is why the unlocks begin at
    // baseKinds.
    std::vector<int> baseList;
    baseList.reserve(static_cast<std::size_t>(std::max(baseKinds, 0)));
    for (int i = 0; i < baseKinds; ++i) baseList.push_back(i);

    std::vector<GameLevel> rows;
    std::set<int> earlierUnlocks;
    int nextUnlock = baseKinds;
    for (int level = 1; level <= levelCount; ++level) {
        GameLevel row;
        row.levelNo = level;
        row.startRange = 0;
        row.endRange = catalogue - 1;
        // With firstLevel 5, every 3 and 10 base kinds, levels 5, 8 and 11 unlock kinds 10, 11 and
        // 12; once the catalogue is used up, no level unlocks anything.
        const bool unlocks =
            level >= firstUnlock && (level - firstUnlock) % unlockEvery == 0 && nextUnlock < catalogue;
        row.unlockObj = unlocks ? nextUnlock++ : 0;

        // The tutorial row is taken as written: curves, waves, pool cap and regeneration do not
        // touch it.
        if (level == 1 && mode.contains("tutorial")) {
            const json& tutorial = mode.at("tutorial");
            row.objCount = tutorial.at("objCount").get<int>();
            row.time = tutorial.at("time").get<int>();
            row.objList = joinList(tutorial.at("objList").get<std::vector<int>>());
        } else {
            // The wave scales the curve first, then the minimum lifts the result, and the pool cap
            // has the last word. A curve value of 12 with wave 1.25 gives 15; a pool of 16 with
            // slack 2 leaves room for 14, so objCount is 14.
            const Wave wave = waveAt(waves, level);
            double kinds = std::round(curveAt(mode.at("kinds"), level) * wave.kinds);
            if (level >= minKinds.at("level").get<int>())
                kinds = std::max(kinds, minKinds.at("kinds").get<double>());
            // The cast comes before the subtraction because poolSize is unsigned and would wrap if
            // the slack were larger.
            const auto room = static_cast<double>(poolSize(baseList, earlierUnlocks)) - slack;
            row.objCount = static_cast<int>(std::max(1.0, std::min(kinds, room)));

            const double perObject =
                std::max(curveAt(mode.at("secondsPerObject"), level) * wave.time, fastest);
            // Rounding goes up, so it never takes time away: 14 kinds * 3 * 2.5 s = 105 s, which
            // becomes 110 with roundTo 10.
            const double seconds = row.objCount * perKind * perObject;
            row.time = static_cast<int>(std::ceil(seconds / roundTo)) * roundTo;
            const auto change = regenerated.find(level);
            const LevelRegeneration::Change regen =
                change == regenerated.end() ? LevelRegeneration::Change{} : change->second;
            // Added after the rounding, so a regenerated time need not be a multiple of roundTo.
            row.time += regen.addSeconds;
            row.objList = joinList(
                regen.seed == 0 ? baseList
                                : regeneratedKinds(baseList, earlierUnlocks, regen.seed, triple, level));
        }
        rows.push_back(row);
        // Comes last because a level's own unlock is not part of its pool; it counts from the next
        // level on.
        if (row.unlockObj > 0) earlierUnlocks.insert(row.unlockObj);
    }
    return rows;
}

// Replays the unlocks from the rows themselves and goes on after a broken rule, so one row can
// yield several lines.
std::vector<std::string> LevelCurve::check(const json& settings, const std::vector<GameLevel>& rows,
                                           bool triple) {
    const json& mode = settings.at(triple ? "triple" : "pair");
    const int catalogue = settings.at("catalogueSize").get<int>();
    const json& minKinds = settings.at("minKindsFromLevel");
    const int perKind = triple ? 3 : 2;
    const double steady = mode.at("steadySecondsPerObject").get<double>();

    std::vector<std::string> problems;
    std::set<int> earlierUnlocks;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GameLevel& row = rows[i];
        const std::string at = "level " + std::to_string(row.levelNo) + ": ";
        if (row.levelNo != static_cast<int>(i) + 1)
            problems.push_back(at + "levels are not numbered 1, 2, 3, ...");
        if (row.objCount < 1) problems.push_back(at + "no kinds");
        std::vector<int> objList;
        // If parsing throws, objList stays empty and the pool check below sees only the earlier
        // unlocks.
        try {
            objList = splitList(row.objList);
        } catch (const std::exception&) {
            problems.push_back(at + "objList is not a list of numbers: " + row.objList);
        }
        for (int kind : objList) {
            if (kind < 0 || kind >= catalogue)
                problems.push_back(at + "kind " + std::to_string(kind) + " outside the catalogue");
        }
        if (row.unlockObj >= catalogue) problems.push_back(at + "unlockObj outside the catalogue");
        if (row.unlockObj > 0 && earlierUnlocks.contains(row.unlockObj))
            problems.push_back(at + "kind unlocked twice");
        // Equality is already a failure: 12 kinds need a pool of at least 13.
        if (poolSize(objList, earlierUnlocks) <= static_cast<std::size_t>(row.objCount)) {
            problems.push_back(at + "candidate pool not larger than objCount (the spawner would fall back)");
        }
        if (row.levelNo >= minKinds.at("level").get<int>() &&
            row.objCount < minKinds.at("kinds").get<int>()) {
            problems.push_back(at + "fewer kinds than the magnet booster needs");
        }
        // Strict as well: 10 kinds in triple mode at 2.0 s need more than 60 s.
        if (row.time <= row.objCount * perKind * steady)
            problems.push_back(at + "no time to spare for a steady player");
        if (row.unlockObj > 0) earlierUnlocks.insert(row.unlockObj);
    }
    return problems;
}

}  // namespace q3d
