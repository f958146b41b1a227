#pragma once
// The pair mode's level scene "Game": the camera 20 units above the play area looking down,
// the floor and the walls around the play area and the platform, the toggle wall that keeps
// the fresh pile off the platform, the platform with its trigger volume, its two places, the
// fusion centre and the point below the trapdoor, the trapdoor's two doors, decorative
// spinning objects, the catalogue's two lists, and the heads-up display and panels shared
// with the triple mode.
#include <glm/glm.hpp>

namespace q3d {

class Scene;

void buildGameScene(Scene& scene);
// Registers "Game".
void registerPairScene();

// Scene content values the bot and tests rely on.
namespace pairLayout {
inline constexpr float platformZ = -7.0f;
inline constexpr glm::vec3 position1{-2.9f, 0.9f, platformZ};
inline constexpr glm::vec3 position2{2.9f, 0.9f, platformZ};
inline constexpr glm::vec3 fusionCenter{0.0f, 2.0f, platformZ};
inline constexpr glm::vec3 disappearPoint{0.0f, -2.5f, platformZ};
inline constexpr glm::vec3 triggerSize{9.0f, 5.0f, 3.2f};  // above the platform
inline constexpr float bottomWallZ = -10.3f;
inline constexpr float topWallZ = 9.3f;
inline constexpr float sideWallX = 6.6f;
inline constexpr float toggleWallZ = -4.6f;
// One physics step of this force throws a wrong object (mass 1) back onto the board at about
// 6 units per second: a single push clears the platform.
inline constexpr float rejectForce = 300.0f;
}  // namespace pairLayout

}  // namespace q3d
