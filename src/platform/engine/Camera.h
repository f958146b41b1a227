#pragma once
// A perspective camera component. The first enabled camera tagged "MainCamera" (or, when
// none is tagged, the first enabled camera) is the main camera that rays and rendering use.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    int depth = 0;  // cameras draw in increasing depth

    static Camera* main();

    void onEnable() override;
    void onDisable() override;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;  // for the current screen aspect
    // Screen point in pixels (origin bottom left) -> a ray into the world.
    Ray screenPointToRay(const glm::vec2& screenPoint) const;
    // World point -> screen pixels (x, y) and depth in world units along the view (z).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // Screen pixels plus a distance from the camera -> world point.
    glm::vec3 screenToWorldPoint(const glm::vec3& screenPointAndDistance) const;
};

}  // namespace q3d
