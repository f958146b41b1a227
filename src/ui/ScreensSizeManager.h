#pragma once
// Fits a level scene's fixed objects (the strips, the slot shelf or the pair platform) to the
// screen's aspect ratio once, when the scene starts. Tuned for 16:9 portrait; taller phones
// pull the strips in and shrink the slot shelf, wider tablets grow the shelf; a landscape
// screen is laid out as a 3:4 tablet. The strips and the objects beside them then move clear
// of the screen's safe-area insets (an ad banner). The tray's walls follow (TrayFit).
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
    std::vector<Handle<GameObject>> scaleObjs;
    // The play area's lower walls: left alone by the aspect fit, moved with the bottom row
    // when the bottom edge is covered, so the tray never slides under them.
    std::vector<Handle<GameObject>> bottomWalls;
    // UI marks over world points (the slots' screen anchors over the slots): put back over
    // their points after every move, so the merge flash shows where the slot really is.
    struct PinnedMark {
        Handle<GameObject> mark;
        Handle<GameObject> over;
    };
    std::vector<PinnedMark> pinnedMarks;
    // World objects kept on the camera's line of sight through a point (the slots' anchors over
    // their pads' faces), at their own height, after every move.
    std::vector<PinnedMark> sightPins;

    void start() override;
    // The layout for a screen of this size in this play mode (start uses the real screen).
    void applyLayout(int screenWidth, int screenHeight, int gamePlayMode);
    // Moves the bottom strip and objects up by what covers the bottom edge, the top band down.
    void keepSafeArea(const ScreenInsets& covered);
    void pinMarks();
};

}  // namespace q3d
