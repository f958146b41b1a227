#pragma once
// Fits a level scene's fixed objects (the strips, walls and side objects) to the screen's
// aspect ratio once, when the scene starts. Tuned for 16:9 portrait; taller phones pull the
// strips in and shrink the play area, wider tablets spread the walls. The strips and the
// objects beside them then move clear of the screen's safe-area insets (an ad banner).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace q3d {

class ScreensSizeManager : public Component {
  public:
    Handle<GameObject> bottomStrip;
    Handle<GameObject> topBanner;
    std::vector<Handle<GameObject>> screenBottomObjects;
    std::vector<Handle<GameObject>> screenTopObjects;
    std::vector<Handle<GameObject>> scaleObjs;
    // The play area's lower walls: left alone by the aspect fit, moved with the bottom row
    // when the bottom edge is covered, so the tray never slides under them.
    std::vector<Handle<GameObject>> bottomWalls;
    // UI marks over the bottom row (the slots' screen anchors), moved with it the same way.
    std::vector<Handle<GameObject>> bottomMarks;
    Handle<GameObject> leftWall;
    Handle<GameObject> rightWall;

    void start() override;
    // The layout for a screen of this size in this play mode (start uses the real screen).
    void applyLayout(int screenWidth, int screenHeight, int gamePlayMode);
    // Moves the bottom strip and objects up by what covers the bottom edge, the top ones down.
    void keepSafeArea(const ScreenInsets& covered);
};

}  // namespace q3d
