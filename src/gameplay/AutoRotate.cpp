/*
 * Scales the speed by frame time, so the turn rate does not depend on frame rate: at speed 30, a
 * 0.1 s frame turns 3 degrees on each axis.
 */
#include "gameplay/AutoRotate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {

void AutoRotate::update() {
    const auto step = m_Speed * static_cast<float>(engine().time().deltaTime);
    gameObject().rotate({step, step, 0.0f});
}

}  // namespace q3d
