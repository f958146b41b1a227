#pragma once
// The home scene "Main", first version: the title, the player's counters (lives, currency,
// stars, level) and the play control, which leads through the pre-level check into a level.
namespace q3d {

class Scene;

void buildMainScene(Scene& scene);

namespace homeNames {
inline constexpr const char* play = "PlayButton";
}

}  // namespace q3d
