#pragma once
// Where the last engine frame's wall time went, for frame statistics. Measured on the
// monotonic clock; game logic never reads it.
#include <string>

namespace q3d {

struct FrameProfile {
    double updateMs = 0.0;   // the frame minus physics and render
    double physicsMs = 0.0;  // every fixed step's physics
    double renderMs = 0.0;   // the render hook: building and submitting the draw list
    std::string scene;       // the scene the frame ran and drew ("" when none was loaded)
};

}  // namespace q3d
