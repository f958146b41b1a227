#include "scenes/KindShape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace q3d {
namespace {

constexpr int kSmooth = 16;  // segments of round shapes: smooth enough at phone size, cheap on llvmpipe

// How finely a part is cut, from its size in the world: small parts (eyes, spots, studs, the
// cubes of a block) are a few pixels across on a phone and need far fewer triangles, and every
// triangle costs the rasteriser time and memory.
struct Detail {
    int segments;  // round the axis
    int rings;     // share of a round shape's full rings, in halves
    int boxSteps;  // rounding steps of a box's edges
};
Detail detailFor(const KindPart& p, float worldScale) {
    const float size = std::max({p.size.x, p.size.y, p.size.z}) * worldScale;
    if (size >= 0.6f) return {kSmooth, 2, 2};
    if (size >= 0.25f) return {10, 1, 1};
    return {8, 1, 1};
}
int ringsOf(const Detail& d, int full) { return std::max(3, full * d.rings / 2); }

// Unit-sized shapes (fitting a 1 x 1 x 1 box) that the part's size then stretches.
Mesh unitShape(const KindPart& p, const Detail& d) {
    const int facets = p.sides >= 3 ? p.sides : kSmooth;
    const bool flat = p.sides >= 3;
    const std::string& s = p.shape;
    if (s == "sphere")
        return flat ? MeshShapes::lathe({{0, -0.5f, {0, -1}},
                                         {0.35f, -0.35f, {0.7f, -0.7f}},
                                         {0.5f, 0, {1, 0}},
                                         {0.35f, 0.35f, {0.7f, 0.7f}},
                                         {0, 0.5f, {0, 1}}},
                                        facets, true)
                    : MeshShapes::sphere(0.5f, d.segments, ringsOf(d, 10));
    if (s == "hemisphere") {
        Mesh m;
        m.append(MeshShapes::hemisphere(0.5f, d.segments, ringsOf(d, 5)),
                 glm::scale(glm::translate(glm::mat4(1), {0, -0.5f, 0}), {1, 2, 1}));
        return m;
    }
    if (s == "cylinder" || s == "cone" || s == "frustum") {
        const float top = s == "cylinder" ? 0.5f
                          : s == "cone"   ? 0.0f
                                          : 0.5f * std::clamp(p.ratio, 0.0f, 1.0f);
        std::vector<ProfilePoint> prof{
            {0, -0.5f, {0, -1}}, {0.5f, -0.5f, {0, -1}}, {0.5f, -0.5f, {1, 0}}, {top, 0.5f, {1, 0}}};
        if (top > 0) {
            prof.push_back({top, 0.5f, {0, 1}});
            prof.push_back({0, 0.5f, {0, 1}});
        }
        return MeshShapes::lathe(prof, facets, true);
    }
    if (s == "gem") {
        const float table = 0.5f * std::clamp(p.ratio, 0.1f, 0.95f);
        return MeshShapes::lathe({{0, -0.5f, {0, -1}},
                                  {0.5f, 0.1f, {1, -0.6f}},
                                  {0.5f, 0.18f, {1, 0}},
                                  {0.5f * 0.45f + table * 0.55f, 0.38f, {0.7f, 1}},  // the crown's break
                                  {table, 0.5f, {0.3f, 1}},
                                  {0, 0.5f, {0, 1}}},
                                 facets, true);
    }
    return {};
}

// Extruded outlines are built at their real size so that their bevels are round, not squashed.
// Spiky outlines take a narrower bevel: a wide one would fold their points over.
Mesh extrudedShape(const KindPart& p) {
    std::vector<glm::vec2> outline;
    float bevelShare = 0.08f;
    if (p.shape == "prism") {
        outline = MeshShapes::regularPolygon(std::max(3, p.sides), 0.5f);
    } else if (p.shape == "star") {
        outline = MeshShapes::star(std::max(3, p.sides), 0.5f, 0.5f * std::clamp(p.ratio, 0.15f, 0.9f));
        bevelShare = 0.05f;
    } else {
        outline = MeshShapes::heart(1.0f);
        bevelShare = 0.07f;
    }
    for (glm::vec2& v : outline) v *= glm::vec2(p.size.x, p.size.z);
    const float bevel = std::min(0.3f * p.size.y, bevelShare * std::min(p.size.x, p.size.z));
    return MeshShapes::extrude(outline, p.size.y, bevel, 1);
}

// Smooth turned parts (cylinders, cones, frustums) with rounded rims, built at their real
// height and width; a different depth stretches them afterwards.
Mesh turnedShape(const KindPart& p, const Detail& d) {
    const float bottom = 0.5f * p.size.x;
    const float top = p.shape == "cylinder" ? bottom
                      : p.shape == "cone"   ? 0.0f
                                            : bottom * std::clamp(p.ratio, 0.0f, 1.0f);
    const float bevel = std::min(0.08f, 0.18f * std::min(p.size.y, p.size.x));
    return MeshShapes::roundedFrustum(bottom, top, p.size.y, bevel, d.segments, 1);
}

bool isExtruded(const std::string& s) { return s == "prism" || s == "star" || s == "heart"; }
bool isTurned(const KindPart& p) {
    return p.sides < 3 && (p.shape == "cylinder" || p.shape == "cone" || p.shape == "frustum");
}

}  // namespace

// The match is exact, including case. Keep the list in step with the shapes built in unitShape and
// partMesh.
bool KindShape::knownShape(const std::string& s) {
    static const char* names[] = {"box",     "sphere", "hemisphere", "cylinder", "cone", "frustum",
                                  "capsule", "torus",  "gem",        "prism",    "star", "heart"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return s == n; });
}

Mesh KindShape::partMesh(const KindPart& p, float worldScale) {
    const Detail d = detailFor(p, worldScale);
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), p.position) *
                            glm::eulerAngleYXZ(glm::radians(p.rotation.y), glm::radians(p.rotation.x),
                                               glm::radians(p.rotation.z));
    Mesh out;
    // Capsules and rings keep their round ends round: they are built at their real size.
    if (p.shape == "capsule") {
        const float r = std::min(p.size.x, p.size.y) * 0.5f;
        out.append(MeshShapes::capsule(r, p.size.y, d.segments, ringsOf(d, 5)),
                   glm::scale(place, {1, 1, p.size.z / p.size.x}), p.color);
    } else if (p.shape == "torus") {
        const float minor = std::clamp(p.ratio, 0.05f, 0.45f) * p.size.x * 0.5f;
        const float major = p.size.x * 0.5f - minor;
        out.append(MeshShapes::torus(major, minor, d.segments + 4, ringsOf(d, 10)),
                   glm::scale(place, {1, p.size.y / (2 * minor), p.size.z / p.size.x}), p.color);
    } else if (p.shape == "box") {
        const float radius =
            std::clamp(p.ratio, 0.0f, 1.0f) * 0.5f * std::min({p.size.x, p.size.y, p.size.z});
        out.append(MeshShapes::box(p.size, radius, d.boxSteps), place, p.color);
    } else if (isExtruded(p.shape)) {
        out.append(extrudedShape(p), place, p.color);
    } else if (isTurned(p)) {
        out.append(turnedShape(p, d), glm::scale(place, {1, 1, p.size.z / p.size.x}), p.color);
    } else {
        out.append(unitShape(p, d), glm::scale(place, p.size), p.color);
    }
    return out;
}

Mesh KindShape::bake(const std::vector<KindPart>& parts, float worldScale) {
    Mesh m;
    for (const KindPart& p : parts) m.append(partMesh(p, worldScale), glm::mat4(1.0f));
    return m;
}

// Returns at most maxPoints points, often fewer, and none for an empty mesh. They are all vertices
// of the mesh, so their hull never reaches outside the mesh's own hull.
std::vector<glm::vec3> KindShape::hullPoints(const Mesh& mesh, std::size_t maxPoints) {
    std::vector<glm::vec3> out;
    if (mesh.vertices.empty()) return out;
    // Directions spread over the sphere (golden-angle spiral); the farthest vertex in each.
    for (std::size_t i = 0; i < maxPoints; ++i) {
        // Heights are evenly spaced at band centres, which gives equal areas of the sphere: four
        // directions get 0.75, 0.25, -0.25 and -0.75.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(maxPoints);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        // About 137.5 degrees per step, so successive directions do not line up in columns.
        const float a = static_cast<float>(i) * glm::pi<float>() * (3.0f - std::sqrt(5.0f));
        const glm::vec3 d(r * std::cos(a), y, r * std::sin(a));
        const Vertex* best = &mesh.vertices.front();
        for (const Vertex& v : mesh.vertices) {
            if (glm::dot(v.position, d) > glm::dot(best->position, d)) best = &v;
        }
        // Several directions can find the same corner, as on a box with its few corners; points
        // closer than 0.0001 are kept once.
        const bool seen = std::any_of(out.begin(), out.end(), [&](const glm::vec3& q) {
            return glm::distance(q, best->position) < 1e-4f;
        });
        if (!seen) out.push_back(best->position);
    }
    return out;
}

}  // namespace q3d
