#pragma once
// The main camera scene tests look through: 20 above the origin, looking straight down, so a
// point's height is its nearness and x, z map straight onto the screen.
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace q3d::test {

inline Camera& topDownCamera() {
    GameObject& object = engine().createObject("Main Camera");
    object.setTag("MainCamera");
    object.setPosition({0.0f, 20.0f, 0.0f});
    object.setEulerAngles({90.0f, 0.0f, 0.0f});
    return object.addComponent<Camera>();
}

}  // namespace q3d::test
