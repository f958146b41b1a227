#pragma once
// A small lit scene for the render tests: a tray floor with walls, the top-down camera
// 20 units above it and catalogue kinds laid out in rows (no physics, so every run draws
// the same picture).
#include <cstddef>

namespace q3d::test {

// Registers the scene "RenderPlayArea" showing `kinds` catalogue kinds from index `first`.
void registerPlayAreaScene(std::size_t first, std::size_t kinds);

}  // namespace q3d::test
