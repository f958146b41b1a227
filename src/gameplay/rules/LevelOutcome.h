#pragma once
// The win over plain data, in both modes: a level is won once no object of it is left in play,
// on the board or held in the bar or on the platform.
#include <cstddef>

namespace q3d::rules {

constexpr bool levelWon(std::size_t objectsInPlay) { return objectsInPlay == 0; }

}  // namespace q3d::rules
