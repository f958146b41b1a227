/*
 * Checks generated meshes as plain geometry, with no renderer involved. One parameterised test
 * builds each shape in a table, compares the winding of its triangles with their corner normals
 * and measures its bounding box. Two further tests append a mesh to another through a transform,
 * where a mirroring must not turn faces inside out and an uneven scale must not tilt the normals
 * off the surface.
 */
#include "platform/engine/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace q3d {
namespace {

struct ShapeCase {
    const char* name;
    // A function and not a finished mesh, so the shape is built when its case runs, not while the
    // table is set up.
    std::function<Mesh()> make;
    glm::vec3 size;  // expected bounding size
};

class MeshShapeCases : public ::testing::TestWithParam<ShapeCase> {};

// The GL renderer culls back faces, so a triangle wound against its normals would vanish:
// every triangle's winding must agree with the normals at its corners.
TEST_P(MeshShapeCases, TrianglesWindOutwardAlongTheirNormalsAndFitTheRequestedSize) {
    const Mesh m = GetParam().make();
    // An empty mesh would skip the loop and pass the winding check.
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Counted over the whole mesh and checked once, so a bad shape gives one failure with the
    // number of wrong triangles.
    std::size_t against = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area, so a near-zero length means a collapsed triangle.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-7f) continue;  // degenerate pole triangles are never seen
        // Only the sign matters, so the three normals are summed without normalising. Summing them
        // compares the face with the average direction on smooth shapes, where the corners differ.
        // Zero counts as wrong too.
        if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++against;
    }
    EXPECT_EQ(against, 0u);
    const glm::vec3 size = m.bounds().size();
    // The tolerance takes up the rounding of the expected sizes and the little that a round shape
    // made of flat pieces falls short of its true width.
    EXPECT_NEAR(size.x, GetParam().size.x, 0.02f);
    EXPECT_NEAR(size.y, GetParam().size.y, 0.02f);
    EXPECT_NEAR(size.z, GetParam().size.z, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapeCases,
    ::testing::Values(
        ShapeCase{"sharpBox",
                  [] {
                      return MeshShapes::box({1, 2, 3});
                  },
                  {1, 2, 3}},
        ShapeCase{"roundedBox",
                  [] {
                      // Rounding cuts into the box and does not grow it, so the expected size
                      // equals that of the sharp one.
                      return MeshShapes::box({1, 2, 3}, 0.3f, 3);
                  },
                  {1, 2, 3}},
        ShapeCase{"sphere", [] { return MeshShapes::sphere(0.5f); }, {1, 1, 1}},
        ShapeCase{"hemisphere", [] { return MeshShapes::hemisphere(0.5f); }, {1, 0.5f, 1}},
        ShapeCase{"cylinder", [] { return MeshShapes::cylinder(0.5f, 2.0f); }, {1, 2, 1}},
        ShapeCase{"cone", [] { return MeshShapes::cone(0.5f, 1.0f); }, {1, 1, 1}},
        ShapeCase{"capsule", [] { return MeshShapes::capsule(0.25f, 1.0f); }, {0.5f, 1, 0.5f}},
        ShapeCase{"torus", [] { return MeshShapes::torus(0.4f, 0.1f); }, {1, 0.2f, 1}},
        ShapeCase{"facetedGem",
                  [] {
                      // The profile runs from the bottom tip to the centre of the top, widest at
                      // radius 0.5. Turned in six steps it is 1 across the corners in x and 0.87
                      // across the flats in z, and y goes from -0.5 to 0.5.
                      return MeshShapes::lathe({{0, -0.5f, {0, -1}},
                                                {0.5f, 0.1f, {1, -0.5f}},
                                                {0.25f, 0.5f, {0.4f, 1}},
                                                {0, 0.5f, {0, 1}}},
                                               6, true);
                  },
                  {1, 1, 0.87f}},
        ShapeCase{"star",
                  [] { return MeshShapes::extrude(MeshShapes::star(5, 0.5f, 0.2f), 0.3f); },
                  {0.95f, 0.3f, 0.9f}},
        ShapeCase{
            "heart", [] { return MeshShapes::extrude(MeshShapes::heart(1.0f), 0.3f); }, {0.94f, 0.3f, 0.85f}},
        ShapeCase{"hexPrism",
                  [] { return MeshShapes::extrude(MeshShapes::regularPolygon(6, 0.5f), 1.0f); },
                  {0.87f, 1.0f, 1.0f}},
        // Bevels round the edges inside the outline: the size stays the outline's.
        ShapeCase{"bevelledStar",
                  [] { return MeshShapes::extrude(MeshShapes::star(5, 0.5f, 0.2f), 0.3f, 0.04f); },
                  {0.95f, 0.3f, 0.9f}},
        ShapeCase{"bevelledHeart",
                  [] { return MeshShapes::extrude(MeshShapes::heart(1.0f), 0.3f, 0.1f, 3); },
                  {0.94f, 0.3f, 0.85f}},
        ShapeCase{"bevelledTriangle",
                  [] { return MeshShapes::extrude(MeshShapes::regularPolygon(3, 0.5f), 0.4f, 0.3f); },
                  {0.87f, 0.4f, 0.75f}},
        ShapeCase{"roundedCylinder",
                  [] { return MeshShapes::roundedFrustum(0.5f, 0.5f, 0.3f, 0.05f); },
                  {1, 0.3f, 1}},
        ShapeCase{
            "roundedFrustum", [] { return MeshShapes::roundedFrustum(0.5f, 0.2f, 1.0f, 0.08f); }, {1, 1, 1}},
        ShapeCase{
            "roundedCone", [] { return MeshShapes::roundedFrustum(0.5f, 0.0f, 1.0f, 0.1f); }, {1, 1, 1}},
        ShapeCase{"shadowDisc", [] { return MeshShapes::shadowDisc(0.6f, 0.03f); }, {2, 0.03f, 2}},
        ShapeCase{"bevelWiderThanTheRim",
                  [] { return MeshShapes::roundedFrustum(0.1f, 0.1f, 0.1f, 1.0f); },
                  {0.2f, 0.1f, 0.2f}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Mesh, AppendPlacesTintsAndKeepsWindingUnderAMirroringTransform) {
    const Mesh box = MeshShapes::box({1, 1, 1});
    Mesh m;
    m.append(box, glm::translate(glm::mat4(1.0f), {5, 0, 0}), {1, 0, 0, 1});
    // A scale of -1 along x mirrors the box, which reverses the winding of every triangle unless
    // append() swaps it back.
    m.append(box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}), {0, 1, 0, 1});
    ASSERT_EQ(m.vertices.size(), box.vertices.size() * 2);
    // The first copy is centred at x = 5 and reaches 5.5; the mirrored one stays around the
    // origin.
    EXPECT_NEAR(m.bounds().max.x, 5.5f, 1e-5f);
    // Copies are stored in the order appended, so the first vertex carries the first tint and the
    // last vertex the second.
    EXPECT_EQ(m.vertices.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.vertices.back().color, glm::vec4(0, 1, 0, 1));
    // Starts after the first copy's indices, so only triangles of the mirrored box are checked.
    for (std::size_t i = box.indices.size(); i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        // One corner's normal is enough here, as the corners of a flat box face share the same
        // normal.
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
    }
}

TEST(Mesh, AppendTurnsNormalsOfASquashedSphereWithTheInverseTranspose) {
    Mesh m;
    // Scaling radius 0.5 by (2, 0.5, 1) gives half-axes 1, 0.25 and 0.5, whose squares are the
    // divisors 1, 0.0625 and 0.25 below.
    m.append(MeshShapes::sphere(0.5f), glm::scale(glm::mat4(1.0f), {2, 0.5f, 1}));
    // On an ellipsoid x²/a² + y²/b² = 1 the normal is along (x/a², y/b²), not along the position.
    for (const Vertex& v : m.vertices) {
        // For the surface point (0.6, 0.2, 0) the normal runs along (0.6, 3.2, 0), far steeper
        // than the position itself. Normals scaled like positions would fail here.
        const glm::vec3 expected =
            glm::normalize(glm::vec3(v.position.x / 1.0f, v.position.y / 0.0625f, v.position.z / 0.25f));
        if (glm::length(v.position) < 1e-3f) continue;
        // Both are unit vectors, so the dot product is the cosine of the angle between them; 0.999
        // allows about 2.5 degrees.
        EXPECT_GT(glm::dot(expected, v.normal), 0.999f);
    }
}

}  // namespace
}  // namespace q3d
