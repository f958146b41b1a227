#pragma once
// Decoration: turns its object every frame about both its x and its y axes.
#include "platform/engine/Component.h"

namespace q3d {

class AutoRotate : public Component {
  public:
    float m_Speed = 30.0f;  // degrees per second

    void update() override;
};

}  // namespace q3d
