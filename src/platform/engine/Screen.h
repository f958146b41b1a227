#pragma once
// The size of the game's drawable area in pixels (the window, or a virtual screen in
// headless runs). Screen points have their origin at the bottom left, y up.
namespace q3d {

struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};

Screen& screen();

}  // namespace q3d
