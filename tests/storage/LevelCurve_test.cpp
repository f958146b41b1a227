// The shipped level curve: waves of ten levels (a hard level at every ...5, relief at every
// ...0, a super hard one now and then), a slow rise overall, and the rules the level rows
// keep (the tutorial's four kinds, the unlock rhythm).
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "storage/LevelCurve.h"

namespace q3d {
namespace {

// A failed load is recorded as a test failure and the caller goes on with an empty object, so the
// loader's own message is reported before any later lookup fails.
nlohmann::json shippedSettings() {
    std::string error;
    auto settings = LevelCurve::loadSettings(std::filesystem::path(Q3D_SOURCE_DIR) / "content", error);
    EXPECT_TRUE(settings) << error;
    return settings.value_or(nlohmann::json::object());
}

struct Mode {
    bool triple;
    int perKind;
};
constexpr Mode kModes[] = {{true, 3}, {false, 2}};

// Divides the time by the number of objects on the board, which is kinds times copies of each. A
// row of 10 kinds and 120 s gives 120 / 30 = 4 s for triples and 120 / 20 = 6 s for pairs. The
// cast keeps the fraction that integer division would drop.
double secondsPerObject(const GameLevel& row, const Mode& m) {
    return static_cast<double>(row.time) / (row.objCount * m.perKind);
}

TEST(LevelCurveTest, HardLevelsAreTighterAndReliefLevelsLighterThanTheirNeighbours) {
    const auto settings = shippedSettings();
    for (const Mode& m : kModes) {
        const auto rows = LevelCurve::build(settings, m.triple);
        // Level numbers start at 1 and rows at index 0, so level 25 is rows[24].
        const auto at = [&](int level) { return rows[static_cast<std::size_t>(level - 1)]; };
        // The first pass looks at hard level 25 and relief level 30. The bound keeps decade + 10,
        // the highest level read, inside the table: with 60 rows the last decade is 50.
        for (int decade = 20; decade + 10 <= static_cast<int>(rows.size()); decade += 10) {
            const GameLevel hard = at(decade + 5);
            for (int neighbour : {decade + 4, decade + 6}) {
                EXPECT_LT(secondsPerObject(hard, m), secondsPerObject(at(neighbour), m))
                    << (m.triple ? "triple " : "pair ") << hard.levelNo << " against " << neighbour;
            }
            const GameLevel relief = at(decade + 10);
            const GameLevel before = at(decade + 9);
            EXPECT_LT(relief.objCount, before.objCount) << relief.levelNo;
            EXPECT_GT(secondsPerObject(relief, m), secondsPerObject(before, m)) << relief.levelNo;
        }
        // Super hard: tighter still than the hard levels ten before and after it.
        for (int level = 95; level + 10 <= static_cast<int>(rows.size()); level += 50) {
            // Levels 95, 145, 195 and so on are compared with 85 and 105, 135 and 155, which are
            // hard levels themselves, not ordinary neighbours.
            EXPECT_LT(secondsPerObject(at(level), m), secondsPerObject(at(level - 10), m)) << level;
            EXPECT_LT(secondsPerObject(at(level), m), secondsPerObject(at(level + 10), m)) << level;
        }
    }
}

TEST(LevelCurveTest, KindsRiseSlowlyThroughTheWholeGameWithoutAPlateau) {
    const auto settings = shippedSettings();
    for (const Mode& m : kModes) {
        const auto rows = LevelCurve::build(settings, m.triple);
        double previous = 0.0;
        // Averages the kinds over blocks of 500 levels, which smooths out the waves. Each block
        // must beat the one before it strictly, so two equal means count as a plateau. The last
        // block may be shorter.
        for (std::size_t from = 0; from < rows.size(); from += 500) {
            const auto end = rows.begin() + static_cast<std::ptrdiff_t>(std::min(from + 500, rows.size()));
            const double mean =
                std::accumulate(rows.begin() + static_cast<std::ptrdiff_t>(from), end, 0.0,
                                [](double sum, const GameLevel& r) { return sum + r.objCount; }) /
                static_cast<double>(end - (rows.begin() + static_cast<std::ptrdiff_t>(from)));
            EXPECT_GT(mean, previous) << (m.triple ? "triple" : "pair") << " from level " << from + 1;
            previous = mean;
        }
    }
    // What the curve replaces: nine in ten late triple levels at 24+ kinds and 145+ s.
    const auto triple = LevelCurve::build(settings, true);
    // Starts at level 2501 and needs a table of more than 2500 rows. With 5000 rows, fewer than
    // 250 may be this heavy.
    const auto late = std::count_if(triple.begin() + 2500, triple.end(),
                                    [](const GameLevel& r) { return r.objCount >= 24 && r.time >= 145; });
    EXPECT_LT(static_cast<double>(late) / static_cast<double>(triple.size() - 2500), 0.1);
}

TEST(LevelCurveTest, TheTutorialAndTheUnlockRhythmStay) {
    const auto settings = shippedSettings();
    const int catalogue = settings.at("catalogueSize").get<int>();
    for (const Mode& m : kModes) {
        const auto rows = LevelCurve::build(settings, m.triple);
        EXPECT_EQ(rows.front().objCount, 3);
        int next = settings.at("baseKinds").get<int>();
        for (const GameLevel& row : rows) {
            // Unlocks fall on levels 3, 7, 11 and so on, each handing out the next kind number,
            // until the catalogue is used up. Other rows must carry 0.
            const bool unlocks = row.levelNo >= 3 && (row.levelNo - 3) % 4 == 0 && next < catalogue;
            ASSERT_EQ(row.unlockObj, unlocks ? next : 0) << row.levelNo;
            if (unlocks) ++next;
            if (row.levelNo >= 15) {
                ASSERT_GE(row.objCount, 10) << row.levelNo;
            }
        }
        // The table must be long enough to unlock the whole catalogue in both modes.
        EXPECT_EQ(next, catalogue);
    }
    // The list names four kinds although objCount is 3, so the two need not agree.
    EXPECT_EQ(LevelCurve::build(settings, true).front().objList, "0,1,2,3");
}

}  // namespace
}  // namespace q3d
