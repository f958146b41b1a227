#pragma once
// The registration of a template screen: how to make a fresh copy and how the stack treats it.
#include <functional>

#include "ui/ScreenType.h"

namespace q3d {

class GameObject;

// Builds a fresh copy of a screen in the loaded scene and returns its root object, or nullptr
// when the copy cannot be made. An empty template means "not set".
using ScreenTemplate = std::function<GameObject*()>;

struct PrefabClass {
    ScreenType type = ScreenType::Settings;
    ScreenTemplate obj;
    bool destroyIt = false;      // destroy the copy 0.3 s after its pop; the next push makes a new one
    bool isSmallScreen = false;  // a dialog: the screen below stays visible
    bool animationOff = false;   // shown and hidden without sliding
};

}  // namespace q3d
