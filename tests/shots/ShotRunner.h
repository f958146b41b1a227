#pragma once
// Draws scripted screenshots of the game in a real window (offscreen driver or Xvfb) for docs/:
// each shot's action runs, the frames run for its settle time, then the picture is saved as
// Q3D_SHOTS_DIR/<name>-<Q3D_SHOTS_SIZE>.png. Not a test: scripts/shots runs the shots
// executable once per window size.
#include <functional>
#include <string>
#include <vector>

namespace q3d::test {

struct Shot {
    std::function<void()> action;  // what the player does first
    double settle;                 // seconds for the slides and tweens to end
    std::string name;              // the picture's name; empty: no picture
};

// Presses the button of that name in the loaded scene, as a tap would; a failure when missing.
void pressNamed(const std::string& name);

// Runs `startScene` in a window of Q3D_SHOTS_SIZE and plays the shots in order; failures are
// reported to the running test.
void runShots(const std::vector<Shot>& script, const std::string& startScene = "Main");

}  // namespace q3d::test
