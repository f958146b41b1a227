#pragma once
// Where a level's objects start: spread over the whole tray floor and stacked close to how they
// will lie, so the drop settles within a few steps instead of falling through the air and
// piling up where it landed.
#include <glm/glm.hpp>
#include <vector>

namespace q3d {

class GameRandom;

// The tray floor between the walls' inner faces, in world x and z.
struct DropArea {
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool empty() const { return maxX <= minX || maxZ <= minZ; }
};

// One object's extent about its centre as it will start: its reach across the floor and its
// half height.
struct DropSize {
    float radius = 0.5f;
    float halfHeight = 0.5f;
};

// Starting centres for objects of these sizes, in their order. The floor is cut into cells at
// least `cell` wide; the cells are dealt round after round, each round in a fresh shuffled
// order, the first round the floor's four corners before the rest, so that even a small drop
// spans the whole floor. An object sits at a random point of its cell that keeps it inside the
// cell (on the floor of a corner cell, in the corner), `gap` above the floor or above what its
// cell already holds. An empty area puts every object at its centre, stacked.
std::vector<glm::vec3> dropPositions(const DropArea& area, const std::vector<DropSize>& sizes, float cell,
                                     float gap, GameRandom& random);

}  // namespace q3d
