#pragma once
// The geometry of one catalogue kind: coloured primitive parts placed in the kind's own
// space, baked into one mesh, plus the points of its convex collision hull.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render.h"

namespace q3d {

struct KindPart {
    // box, sphere, hemisphere, cylinder, cone, frustum, capsule, torus, gem, prism, star, heart
    std::string shape = "box";
    glm::vec3 size{1.0f};      // extents in world units (before the kind's scale)
    glm::vec3 position{0.0f};  // centre
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec4 color{1.0f};
    float ratio = 0.5f;  // box: corner rounding; frustum: top/bottom radius; star: inner/outer;
                         // gem: table/girdle; torus: tube/outer diameter
    int sides = 0;       // facet count for prism, star points, gem and pyramid-like cones (0: smooth)
};

struct KindShape {
    static bool knownShape(const std::string& shape);
    // The part's mesh in the kind's space, its colour applied; `worldScale` (the kind's scale)
    // tells how large it is drawn, which sets how finely it is cut.
    static Mesh partMesh(const KindPart& part, float worldScale = 1.0f);
    static Mesh bake(const std::vector<KindPart>& parts, float worldScale = 1.0f);
    // At most `maxPoints` extreme points of the mesh (in many directions): enough for a
    // convex hull that hugs the shape, few enough for a fast collision test.
    static std::vector<glm::vec3> hullPoints(const Mesh& mesh, std::size_t maxPoints = 16);
};

}  // namespace q3d
