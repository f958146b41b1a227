#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

// The outline highlight: while this component is enabled, the object's meshes (its own
// and its children's) get a coloured rim drawn around their silhouette.
class Outline : public Component {
  public:
    Outline() = default;
    explicit Outline(const glm::vec4& tint, float lineWidth = 0.1f) : color(tint), width(lineWidth) {}

    glm::vec4 color{1.0f, 0.93f, 0.45f, 1.0f};
    float width = 0.1f;  // world units around the surface
};

}  // namespace q3d
