#pragma once
// The per-screen flags and the screens of each scene, read from the content file
// "screens.json" in the packaged assets folder.
#include <map>
#include <string>
#include <vector>

#include "ui/ScreenType.h"

namespace q3d {

struct ScreenFlags {
    bool destroyIt = false;
    bool isSmallScreen = false;
    bool animationOff = false;
};

struct SceneScreens {
    std::vector<ScreenType> placed;     // built with the scene
    std::vector<ScreenType> templates;  // copied on their first push
};

class ScreenCatalog {
  public:
    // Reads the catalog text; errors (bad JSON, unknown screen names) are logged with `name`
    // and leave out what they concern.
    static ScreenCatalog parse(const std::string& text, const std::string& name);
    // The game's catalog, read once from the assets folder (empty, logged, when missing).
    static const ScreenCatalog& game();

    ScreenFlags flags(ScreenType screen) const;
    SceneScreens scene(const std::string& sceneName) const;

  private:
    std::map<ScreenType, ScreenFlags> flags_;
    std::map<std::string, SceneScreens> scenes_;
};

}  // namespace q3d
