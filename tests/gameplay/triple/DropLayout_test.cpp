// Where a level's objects start: inside the tray, over the whole floor, each on what its cell
// already holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "gameplay/DropLayout.h"
#include "gameplay/triple/GameRandom.h"

namespace q3d {
namespace {

// minX, maxX, minZ, maxZ: a floor 10 wide and 13 deep.
constexpr DropArea kTray{-5.0f, 5.0f, -6.0f, 7.0f};

// Lays out count objects of one size, with cells of at least 1.5 and a gap of 0.04 by default.
std::vector<glm::vec3> layout(int count, const DropSize& size, const DropArea& area = kTray,
                              float cell = 1.5f) {
    // Seeds again on each call, so equal arguments give equal positions and no test depends on
    // what ran before it.
    gameRandom().startLevel(800, 7);
    return dropPositions(area, std::vector<DropSize>(static_cast<std::size_t>(count), size), cell, 0.04f,
                         gameRandom());
}

TEST(DropLayoutTest, EveryObjectStartsInsideTheTrayByItsOwnReach) {
    // Flat, tall and nearly as wide as a cell: the last is 1.48 across in cells of at least 1.5.
    for (const DropSize size : {DropSize{0.7f, 0.4f}, DropSize{0.2f, 0.9f}, DropSize{0.74f, 0.1f}}) {
        // 150 objects in 48 cells fill three layers and begin a fourth, so the walls are checked
        // at height too.
        for (const glm::vec3& p : layout(150, size)) {
            EXPECT_GE(p.x - size.radius, kTray.minX - 1e-4f);
            EXPECT_LE(p.x + size.radius, kTray.maxX + 1e-4f);
            EXPECT_GE(p.z - size.radius, kTray.minZ - 1e-4f);
            EXPECT_LE(p.z + size.radius, kTray.maxZ + 1e-4f);
            // The underside keeps at least the gap of 0.04 above the floor.
            EXPECT_GE(p.y - size.halfHeight, 0.04f - 1e-4f);
        }
    }
}

TEST(DropLayoutTest, ARoundFillsEveryCellOnceBeforeAnyCellGetsASecondObject) {
    // 6 x 8 cells of at least 1.5 in a 10 x 13 tray: the first 48 objects lie on the floor,
    // one a cell, and the next 48 one on top of each.
    const DropSize size{0.6f, 0.5f};
    const std::vector<glm::vec3> at = layout(96, size);
    std::set<std::pair<int, int>> first, second;
    // Divides by the real cell size, 10 / 6 by 13 / 8, not by the minimum of 1.5. Positions lie
    // inside the tray, so the cast rounds down.
    const auto cellOf = [](const glm::vec3& p) {
        return std::make_pair(static_cast<int>((p.x - kTray.minX) / (10.0f / 6.0f)),
                              static_cast<int>((p.z - kTray.minZ) / (13.0f / 8.0f)));
    };
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool upper = i >= 48;
        // On the floor the centre is at 0.04 + 0.5 = 0.54. On top come the lower object's height
        // of 1.0 and a second gap: 0.04 + 1.0 + 0.04 + 0.5 = 1.58.
        EXPECT_NEAR(at[i].y, upper ? 0.04f + 1.0f + 0.04f + 0.5f : 0.04f + 0.5f, 1e-4f) << i;
        (upper ? second : first).insert(cellOf(at[i]));
    }
    // 48 objects went into each set, so 48 distinct cells means that no cell was used twice in a
    // round.
    EXPECT_EQ(first.size(), 48u);
    EXPECT_EQ(second.size(), 48u);
}

TEST(DropLayoutTest, TheFirstFourObjectsLieInTheFloorsFourCornersAgainstTheWalls) {
    const DropSize size{0.6f, 0.5f};
    const std::vector<glm::vec3> at = layout(4, size);
    std::set<std::pair<bool, bool>> corners;
    const float cellW = 10.0f / 6.0f, cellD = 13.0f / 8.0f;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const glm::vec3 p = at[i];
        const bool left = p.x < kTray.minX + cellW;
        const bool right = p.x > kTray.maxX - cellW;
        const bool near = p.z < kTray.minZ + cellD;
        const bool far = p.z > kTray.maxZ - cellD;
        EXPECT_TRUE((left || right) && (near || far)) << i << " at " << p.x << "," << p.z;
        // The object touches the wall: with a radius of 0.6 its centre is at x = -4.4 or 4.4.
        EXPECT_NEAR(left ? p.x - kTray.minX : kTray.maxX - p.x, size.radius, 1e-5f) << "against the wall";
        EXPECT_NEAR(near ? p.z - kTray.minZ : kTray.maxZ - p.z, size.radius, 1e-5f) << "against the wall";
        // Two flags name a corner, so four different pairs mean four different corners, in
        // whatever order they were dealt.
        corners.insert({left, near});
    }
    EXPECT_EQ(corners.size(), 4u);
}

TEST(DropLayoutTest, TheSameLevelDealsTheSameStartAndAnotherLevelAnother) {
    const DropSize size{0.5f, 0.5f};
    const std::vector<glm::vec3> a = layout(40, size), b = layout(40, size);
    EXPECT_EQ(a, b);
    // Calls dropPositions() directly, because layout() would seed with 7 again. Only the second
    // number differs from the runs above.
    gameRandom().startLevel(800, 8);
    const std::vector<glm::vec3> c =
        dropPositions(kTray, std::vector<DropSize>(40, size), 1.5f, 0.04f, gameRandom());
    EXPECT_NE(a, c);
}

TEST(DropLayoutTest, ATrayNarrowerThanAnObjectStacksEverythingOnItsMiddle) {
    const DropArea slot{0.0f, 1.0f, 2.0f, 3.0f};
    // The object is 1.4 across in a slot 1 wide, so there is no room to shift it and it goes to
    // the middle, (0.5, 2.5).
    const std::vector<glm::vec3> at = layout(3, {0.7f, 0.25f}, slot);
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_FLOAT_EQ(at[i].x, 0.5f);
        EXPECT_FLOAT_EQ(at[i].z, 2.5f);
        // The first centre is at 0.04 + 0.25 = 0.29, and each further object adds its height of
        // 0.5 and a gap of 0.04: 0.29, 0.83, 1.37.
        EXPECT_NEAR(at[i].y, 0.29f + static_cast<float>(i) * 0.54f, 1e-4f);
    }
}

}  // namespace
}  // namespace q3d
