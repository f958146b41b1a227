#pragma once
// How a kind looks to a player who cannot tell colours apart: its picture seen from the camera
// above, in grey under the game's key light, and a simple difference of two such pictures
// (their silhouettes and their grey), so the catalogue can be checked for kinds that only
// colour tells apart.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render.h"

namespace q3d::kindContrast {

// Below this, two kinds look alike to a player who sees no colour.
inline constexpr float minDifference = 0.12f;

struct GreyPicture {
    int size = 0;
    std::vector<float> grey;  // luminance 0..1 per pixel, row by row; below 0 where nothing covers
};

// The mesh placed by `pose`, seen from straight above over a square of 2 * `halfWidth` world
// units centred on the vertical axis, in `size` x `size` pixels.
GreyPicture picture(const Mesh& mesh, const glm::mat4& pose, int size, float halfWidth);

// 0 for the same picture, 1 for nothing in common: the pixels only one of them covers, plus the
// grey difference where both do, over the pixels either covers.
float difference(const GreyPicture& a, const GreyPicture& b);

// The smallest difference between `a` and any of the turned pictures of another kind.
float leastDifference(const GreyPicture& a, const std::vector<GreyPicture>& turnsOfB);

}  // namespace q3d::kindContrast
