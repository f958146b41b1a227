#pragma once
// Fits the tray to the screen once the screen fit has placed the HUD and the shelf: the side
// walls stand at the screen's edges, the far wall under the HUD band and the multiplier bar,
// the near wall just above the slot shelf (or the pair platform). The floor between them is
// then the board the camera frames, and nothing lying in the tray, up to a little above the
// walls' height, is drawn over the HUD, the shelf or off the screen.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

// A rectangle in screen pixels, origin bottom left.
struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    float area() const { return empty() ? 0.0f : (max.x - min.x) * (max.y - min.y); }
    bool contains(const ScreenBox& other) const {
        return other.min.x >= min.x && other.min.y >= min.y && other.max.x <= max.x && other.max.y <= max.y;
    }
};

// The screen bounds of an object's mesh as it lies now (empty without a mesh).
ScreenBox projectedBounds(const GameObject& object);

class TrayFit : public Component {
  public:
    // The walls it places, each a box collider: the near wall is the shelf's side (the pair
    // mode's toggle wall). The pen's pieces keep their inner faces on their wall's.
    Handle<GameObject> leftWall, rightWall, nearWall, farWall;
    Handle<GameObject> penLeft, penRight, penNear, penFar;
    // Walls across the tray that keep their own depth (the pair mode's wall under the
    // platform): the side walls reach them too.
    std::vector<Handle<GameObject>> crossWalls;
    // What bounds the board: the HUD's UI elements above it, the world objects below it.
    std::vector<Handle<GameObject>> hudAbove;
    std::vector<Handle<GameObject>> shelfBelow;

    void start() override;
    // The board's free rectangle now: under the HUD, above the shelf, inside the screen.
    ScreenBox freeRect() const;
};

}  // namespace q3d
