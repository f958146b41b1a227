#pragma once
// How each stack screen's objects are built, by screen type. The general screens register
// themselves; screens of other subsystems add theirs with registerScreenBuilder.
#include <functional>

#include "ui/ScreenType.h"

namespace q3d {

class GameObject;

// Builds the screen under parent and returns its root object.
using ScreenBuilder = std::function<GameObject&(GameObject& parent)>;

void registerScreenBuilder(ScreenType screen, ScreenBuilder builder);
// The builder of a screen, or an empty one when none is registered.
ScreenBuilder screenBuilder(ScreenType screen);

}  // namespace q3d
