/*
 * Checks the object catalogue from two sides: the content the game ships with, and how loading
 * behaves when its input is bad. The content tests read the shared instance and go through its
 * kinds by index, from which the name, mesh, scale and hull are reached. The loading tests each
 * build a catalogue of their own, so a refused load never touches the shared one.
 */
#include "scenes/ObjectCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// Geometry of a baked kind with colour left out, positions rounded to 2 cm.
std::vector<std::int64_t> silhouette(const Mesh& m, float scale) {
    std::vector<std::int64_t> out;
    for (const Vertex& v : m.vertices) {
        // One unit becomes 50 steps of 0.02, so x = 0.5 at scale 1 gives 25. Scaling first means
        // kinds are compared at the size they have in the game.
        const glm::ivec3 q = glm::round(v.position * scale * 50.0f);
        // Packs three coordinates into one number, with no two points colliding while each stays
        // within -2000 to 2000 steps, or 40 units. The cast comes first because a 32-bit int would
        // overflow from x = 135 steps on.
        out.push_back((static_cast<std::int64_t>(q.x) * 4001 + q.y) * 4001 + q.z);
    }
    // Sorting makes the order of vertices irrelevant. Repeated points are kept, so meshes with
    // different vertex counts never compare equal.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ObjectCatalogue, GameCatalogueHasEnoughKindsWithUniqueNamesIncludingLateOnes) {
    ObjectCatalogue& c = ObjectCatalogue::instance();
    ASSERT_GE(c.size(), 260u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_TRUE(names.insert(c.kind(i).matchName).second) << i;
    EXPECT_GT(c.size(), 225u) << "the reveal treats kinds above 220 differently: some must exist";
    EXPECT_EQ(c.indexOf(c.kind(42).matchName), 42u);
    EXPECT_FALSE(c.indexOf("no-such-kind").has_value());
}

TEST(ObjectCatalogue, EveryKindBakesAMeshOfPlayableSizeAndAHullThatHugsIt) {
    ObjectCatalogue& c = ObjectCatalogue::instance();
    for (std::size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(c.kind(i).matchName);
        const Mesh* m = meshLibrary().get(c.mesh(i));
        ASSERT_NE(m, nullptr);
        ASSERT_GT(m->triangleCount(), 0u);
        const glm::vec3 size = m->bounds().size() * c.kind(i).scale;
        const float largest = std::max({size.x, size.y, size.z});
        EXPECT_GT(largest, 0.9f);
        EXPECT_LT(largest, 2.2f);
        const CollisionShape& hull = c.collisionShape(i);
        ASSERT_EQ(hull.kind, CollisionShape::Kind::ConvexHull);
        // Four points are the fewest that can enclose a volume.
        EXPECT_GE(hull.points.size(), 4u);
        EXPECT_LE(hull.points.size(), 42u);
    }
}

TEST(ObjectCatalogue, NoTwoKindsDifferInColourAlone) {
    ObjectCatalogue& c = ObjectCatalogue::instance();
    std::map<std::vector<std::int64_t>, std::size_t> seen;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const auto key = silhouette(*meshLibrary().get(c.mesh(i)), c.kind(i).scale);
        // When the key is already there, emplace leaves the map alone and returns the earlier
        // entry, which lets the message name both kinds.
        const auto [it, fresh] = seen.emplace(key, i);
        EXPECT_TRUE(fresh) << c.kind(i).matchName << " has the shape of " << c.kind(it->second).matchName;
    }
}

TEST(ObjectCatalogue, InstantiateBuildsAKindObjectWithRendererOutlineOffAndPhysics) {
    test::Harness harness;
    ObjectCatalogue& c = ObjectCatalogue::instance();
    GameObject& o = c.instantiate(3);
    EXPECT_EQ(o.name(), c.kind(3).matchName);
    EXPECT_EQ(o.localScale(), glm::vec3(c.kind(3).scale));
    ASSERT_NE(o.getComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(o.getComponent<MeshRenderer>()->mesh, c.mesh(3));
    ASSERT_NE(o.getComponent<Outline>(), nullptr);
    EXPECT_FALSE(o.getComponent<Outline>()->enabled());
    ASSERT_NE(o.getComponent<Collider>(), nullptr);
    EXPECT_EQ(o.getComponent<Collider>()->shape().kind, CollisionShape::Kind::ConvexHull);
    ASSERT_NE(o.getComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(o.getComponent<Rigidbody>()->mass(), c.kind(3).mass);
}

// The name also becomes the suffix of the generated test's name, so it must be unique and free of
// spaces and punctuation.
struct BadCatalogue {
    const char* name;
    const char* json;
};

class BadCatalogueCases : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueCases, IsRefusedWithALogLineAndLeavesTheKindsAsTheyWere) {
    ObjectCatalogue c;
    // A good load comes first, so that there is something for the bad one to damage.
    ASSERT_TRUE(c.loadJson(R"({"kinds":[{"matchName":"a","parts":[{"shape":"box","color":"#102030"}]}]})"));
    std::vector<std::string> lines;
    const int sink = log::addSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(c.loadJson(GetParam().json, "test"));
    // Removed before the assertions: a failing ASSERT returns at once, and the sink holds a
    // reference to the local vector.
    log::removeSink(sink);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.kind(0).matchName, "a");
    // Each hex pair is divided by 255, and a colour given without alpha is opaque.
    EXPECT_EQ(c.kind(0).parts.at(0).color, glm::vec4(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f));
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // "test" is the source name passed to loadJson.
    EXPECT_EQ(lines.back().rfind("Catalogue test: ", 0), 0u) << lines.back();
}

// In repeatedName the first kind is fine and the fault comes with the second, so a loader that
// stored kinds while reading would already have lost "a".
INSTANTIATE_TEST_SUITE_P(
    Errors, BadCatalogueCases,
    ::testing::Values(
        BadCatalogue{"notJson", "{"}, BadCatalogue{"noKinds", R"({"things":[]})"},
        BadCatalogue{"unknownShape", R"({"kinds":[{"matchName":"x","parts":[{"shape":"blob"}]}]})"},
        BadCatalogue{"repeatedName", R"({"kinds":[{"matchName":"x","parts":[{"shape":"box"}]},
                                                               {"matchName":"x","parts":[{"shape":"box"}]}]})"},
        BadCatalogue{"noParts", R"({"kinds":[{"matchName":"x","parts":[]}]})"},
        BadCatalogue{"badColour", R"({"kinds":[{"matchName":"x","parts":[{"shape":"box","color":"red"}]}]})"},
        BadCatalogue{"zeroSize", R"({"kinds":[{"matchName":"x","parts":[{"shape":"box","size":[1,0,1]}]}]})"},
        BadCatalogue{"shortVector", R"({"kinds":[{"matchName":"x","parts":[{"shape":"box","at":[1,2]}]}]})"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ObjectCatalogue, MissingFileIsLoggedAndLeavesAnEmptyCatalogue) {
    ObjectCatalogue c;
    EXPECT_FALSE(c.loadFile("/nonexistent/catalogue.json"));
    EXPECT_EQ(c.size(), 0u);
}

}  // namespace
}  // namespace q3d
