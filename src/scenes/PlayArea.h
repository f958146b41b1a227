#pragma once
// The pieces every play scene stands on: the top-down camera and static boxes (floor, walls,
// trays) with a mesh and a collider, shaded darker toward their feet.
#include <glm/glm.hpp>
#include <string>

namespace q3d {

class GameObject;
class Scene;

namespace playArea {

constexpr glm::vec4 floorColor{0.97f, 0.86f, 0.72f, 1.0f};
constexpr glm::vec4 wallColor{0.62f, 0.50f, 0.86f, 1.0f};
constexpr glm::vec4 skyColor{0.45f, 0.38f, 0.72f, 1.0f};

// A static box centred at `position`, with a rounded mesh when visible. It sits on the layer
// that pick rays skip; a scene that wants it hit (the floor) sets its layer back.
GameObject& staticBox(Scene& scene, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      const glm::vec4& color, bool visible = true, GameObject* parent = nullptr);

// The floor under the tray: a box wider than any screen shows, so no edge of it is seen, whose
// collider is the plane of its top face at y = 0 (cheaper for a resting body than a box). It is
// on the default layer: a release over empty floor must hit something. Its top has a soft light
// pool that dims toward the edges, and the objects on it cast contact shadows.
GameObject& floor(Scene& scene, const glm::vec4& color);

// The main camera `height` units above the origin, looking straight down: world +x is right
// and +z is up on the screen.
GameObject& topDownCamera(Scene& scene, float height, const glm::vec4& background = skyColor);

}  // namespace playArea
}  // namespace q3d
