#pragma once
// Draws a mesh from the mesh library at its object's world transform, lit, with the
// vertex colours multiplied by `color` (the object's colour material). Objects that share
// a mesh are drawn together in one call.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/render/MeshLibrary.h"

namespace q3d {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshId id, const glm::vec4& tint = glm::vec4(1.0f)) : mesh(id), color(tint) {}

    MeshId mesh = kNoMesh;
    glm::vec4 color{1.0f};     // alpha below 1 is drawn see-through, after the solid objects
    bool castsShadow = false;  // a contact shadow on the ShadowFloor below, if there is one
};

}  // namespace q3d
