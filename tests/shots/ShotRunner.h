#pragma once
// Plays a list of shots in a real window (offscreen driver or Xvfb) and saves each picture
// as "<dir>/<name>-<size>.png"; the window size and folder come from Q3D_SHOTS_SIZE (WxH) and
// Q3D_SHOTS_DIR. Used by the screenshot programs scripts/shots runs, never by ctest.
#include <functional>
#include <string>
#include <vector>

namespace q3d::test {

struct Shot {
    std::function<void()> action;  // what the player does first
    double settle;                 // seconds for the slides and tweens to end
    std::string name;              // the picture's name; empty: no picture
};

// Starts `startScene` in the window and plays the shots in order; failures are test failures.
void runShots(const std::string& startScene, const std::vector<Shot>& shots);

}  // namespace q3d::test
