#pragma once
// A floor that receives contact shadows: every mesh renderer that casts one and hangs over
// the floor's rectangle gets a soft dark blob on it, as wide as the object and shrinking as it
// rises, so a pile reads as lying on the tray rather than printed on it. The blobs are solid,
// in the floor's own colour and light, so no pixel is blended.
#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

class ShadowFloor : public Component {
  public:
    float surfaceY = 0.0f;                  // world height of the floor's top
    glm::vec2 min{-1e4f}, max{1e4f};        // the world x/z rectangle that shows shadows
    float fadeHeight = 1.2f;                // an object this far above the floor casts none
    glm::vec4 color{1.0f};                  // the floor's colour
    std::function<float(glm::vec2)> light;  // the floor's brightness at an x/z point, if it varies
};

}  // namespace q3d
