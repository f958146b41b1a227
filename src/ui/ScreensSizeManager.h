#pragma once
// Fits a level scene's fixed objects (the strips, walls and side objects) to the screen's
// aspect ratio once, when the scene starts. Tuned for 16:9 portrait; taller phones pull the
// strips in and shrink the play area, wider tablets spread the walls.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class ScreensSizeManager : public Component {
  public:
    Handle<GameObject> bottomStrip;
    Handle<GameObject> topBanner;
    std::vector<Handle<GameObject>> screenBottomObjects;
    std::vector<Handle<GameObject>> screenTopObjects;
    std::vector<Handle<GameObject>> scaleObjs;
    Handle<GameObject> leftWall;
    Handle<GameObject> rightWall;

    void start() override;
    // The layout for a screen of this size in this play mode (start uses the real screen).
    void applyLayout(int screenWidth, int screenHeight, int gamePlayMode);
};

}  // namespace q3d
