#pragma once
// Gives a scene its screen stack: the "Screens" container under the canvas, the screens the
// catalog places in this scene, the templates of the others with their flags, the blocking
// screen's template, and the "ScreensManager" object.
#include <string>

namespace q3d {

class GameObject;
class ScreenCatalog;
class ScreensManager;

ScreensManager& addScreensManager(GameObject& canvas, const std::string& sceneName,
                                  const ScreenCatalog& catalog);
ScreensManager& addScreensManager(GameObject& canvas, const std::string& sceneName);  // the game's catalog

}  // namespace q3d
