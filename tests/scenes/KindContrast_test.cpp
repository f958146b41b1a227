// Kinds told apart without colour: every two kinds of the catalogue, seen from above in grey,
// differ enough in silhouette or grey; the measure itself on a few plain shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/render.h"
#include "scenes/KindContrast.h"
#include "scenes/ObjectCatalogue.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

using namespace kindContrast;

constexpr int kPixels = 20;
constexpr float kHalfWidth = 0.8f;
constexpr int kTurns = 6;
constexpr int kSides = 3;

glm::mat4 turned(float degrees, const glm::mat4& pose) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0)) * pose;
}

Mesh painted(Mesh mesh, const glm::vec4& colour) {
    for (Vertex& v : mesh.vertices) v.color = colour;
    return mesh;
}

TEST(KindContrastTest, ShapesAndGreysAreToldApartButHuesOfOneGreyAreNot) {
    test::Harness h;
    const Mesh sphere = MeshShapes::sphere(0.6f);
    const Mesh box = MeshShapes::box(glm::vec3(1.0f), 0.1f);
    const glm::vec4 red{0.91f, 0.31f, 0.36f, 1.0f};   // grey 0.44
    const glm::vec4 teal{0.10f, 0.50f, 0.55f, 1.0f};  // grey 0.44 as well
    const glm::vec4 cream{1.0f, 0.95f, 0.84f, 1.0f};  // grey 0.95
    const glm::mat4 rest(1.0f);
    const auto pic = [&](const Mesh& m) { return picture(m, rest, kPixels, kHalfWidth); };
    struct Case {
        const char* what;
        Mesh a, b;
        bool apart;
    };
    const std::vector<Case> cases{
        {"one shape, two hues of one grey", painted(sphere, red), painted(sphere, teal), false},
        {"one shape, light and dark", painted(sphere, red), painted(sphere, cream), true},
        {"two shapes, one colour", painted(sphere, red), painted(box, red), true},
    };
    for (const Case& c : cases) {
        const float d = difference(pic(c.a), pic(c.b));
        EXPECT_EQ(d >= minDifference, c.apart) << c.what << ": " << d;
    }
    EXPECT_FLOAT_EQ(difference(pic(painted(box, red)), pic(painted(box, red))), 0.0f);
    // A turned copy is the same kind: the least difference over turns finds it.
    std::vector<GreyPicture> turns;
    turns.reserve(kTurns);
    for (int t = 0; t < kTurns; ++t)
        turns.push_back(picture(painted(box, red), turned(60.0f * t, rest), kPixels, kHalfWidth));
    EXPECT_LT(leastDifference(picture(painted(box, red), turned(60.0f, rest), kPixels, kHalfWidth), turns),
              0.01f);
}

// A late level draws its kinds from every kind unlocked so far, and every kind unlocks, so any
// two kinds of the catalogue can share a level.
TEST(KindContrastTest, EveryTwoKindsOfTheCatalogueDifferWithoutColour) {
    test::Harness h;
    ObjectCatalogue& cat = ObjectCatalogue::instance();
    ASSERT_GT(cat.size(), 1u);
    // A kind lies on the board on any side: its pictures from above after a quarter turn about
    // each horizontal axis too, each turned about the vertical.
    const std::array<glm::mat4, kSides> sides{
        glm::mat4(1.0f), glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)),
        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1))};
    std::vector<std::array<std::vector<GreyPicture>, kSides>> turns(cat.size());
    for (std::size_t i = 0; i < cat.size(); ++i) {
        const Mesh* m = meshLibrary().get(cat.mesh(i));
        ASSERT_NE(m, nullptr);
        const glm::mat4 pose = glm::mat4_cast(glm::quat(glm::radians(cat.kind(i).rotation))) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(cat.fitScale(i)));
        for (int s = 0; s < kSides; ++s) {
            for (int t = 0; t < kTurns; ++t)
                turns[i][static_cast<std::size_t>(s)].push_back(
                    picture(*m, turned(360.0f / kTurns * t, sides[static_cast<std::size_t>(s)] * pose),
                            kPixels, kHalfWidth));
        }
    }
    std::vector<std::pair<float, std::string>> alike;
    for (std::size_t i = 0; i < cat.size(); ++i) {
        for (std::size_t j = i + 1; j < cat.size(); ++j) {
            float d = 0.0f;
            for (std::size_t s = 0; s < kSides; ++s)
                d += leastDifference(turns[i][s][0], turns[j][s]) / kSides;
            if (d < minDifference)
                alike.emplace_back(d, cat.kind(i).matchName + " ~ " + cat.kind(j).matchName);
        }
    }
    std::sort(alike.begin(), alike.end());
    std::string list;
    for (const auto& [d, names] : alike) list += "\n  " + names + " (" + std::to_string(d) + ")";
    EXPECT_TRUE(alike.empty()) << alike.size() << " pairs alike in grey:" << list;
}

}  // namespace
}  // namespace q3d
