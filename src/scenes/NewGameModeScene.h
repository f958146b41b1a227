#pragma once
// The triple mode's level scene "NewGameMode": the camera 20 units above the play area looking
// down, the floor and four walls, the catalogue's three lists of objects, the seven slots of
// the bar along the bottom, the merge flash, the heads-up display and the level's panels.
namespace q3d {

class Scene;

void buildNewGameModeScene(Scene& scene);

// Scene content values the bot and tests rely on.
namespace levelLayout {
inline constexpr int slotCount = 7;
inline constexpr float slotSpacing = 1.72f;
inline constexpr float slotZ = -8.1f;
inline constexpr float slotY = 1.2f;
inline constexpr float slotPadTop = 0.37f;
inline constexpr float slotPadWidth = slotSpacing - 0.22f;  // the inner box an object must fit
inline constexpr float slotPadDepth = 1.6f;
}  // namespace levelLayout

}  // namespace q3d
