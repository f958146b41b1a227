#pragma once
// A floor that receives contact shadows: every mesh renderer that casts one and hangs over
// the floor's rectangle gets a soft dark blob on it, as wide as the object and fading as it
// rises, so a pile reads as lying on the tray rather than printed on it.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

class ShadowFloor : public Component {
  public:
    float surfaceY = 0.0f;            // world height of the floor's top
    glm::vec2 min{-1e4f}, max{1e4f};  // the world x/z rectangle that shows shadows
    float strength = 0.45f;           // the blob's darkness under an object at rest
    float fadeHeight = 1.2f;          // an object this far above the floor casts none
};

}  // namespace q3d
