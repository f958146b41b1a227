#pragma once
// Plays a script (app/PlayerScript.h) on the running game. A step runs at the end of the first
// frame whose game time (the frames' seconds since the player started, each capped at the
// engine's longest step) reaches the step's: its touches go to the feed, so the game sees them from the next
// frame on as it sees a real touch; typed text goes the keyboard's way to the focused text field; a
// screenshot takes the frame just drawn; an expectation looks at the loaded scene; quit ends the loop
// after this frame. Each step and each failure is told on stderr.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "app/ExitCode.h"
#include "app/PlayerScript.h"
#include "platform/input_feed.h"

namespace q3d {

class ScriptPlayer {
  public:
    // Seconds of game time a run that ends on its own waits after the last step (a drag's end).
    static constexpr double EndAfterLastStepSeconds = 1.0;

    // windowSize: the size the script's positions are given in. endsOnItsOwn: a run nobody
    // watches (headless) ends EndAfterLastStepSeconds after a last step that is not quit,
    // saying so on stderr; otherwise the game goes on for its player.
    ScriptPlayer(std::vector<ScriptStep> steps, std::unique_ptr<InputFeed> feed, glm::vec2 windowSize,
                 bool endsOnItsOwn = false);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Once the run is over: Ok when every step ran and held; CheckFailed when an expectation
    // failed, a text was typed with no field focused, or the run ended before one of those steps
    // ran; Usage when a screenshot could not be written.
    [[nodiscard]] ExitCode finish();

  private:
    void onFrameEnd(double seconds);
    void moveDrags();
    void run(const ScriptStep& step);
    void stop(ExitCode code);  // ends the run; later steps never run
    void endAfterLastStep();
    // A hair of slack: frame times add up with rounding, and "at 1" means the frame at 1 s.
    bool due(double at) const { return at <= elapsed_ + 1e-9; }
    glm::vec2 fraction(const glm::vec2& windowPixels) const { return windowPixels / window_; }

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;                  // the first step not yet run
    std::vector<const ScriptStep*> drags_;  // begun, finger still down
    std::unique_ptr<InputFeed> feed_;
    glm::vec2 window_;
    bool endsOnItsOwn_ = false;
    double elapsed_ = 0.0;
    ExitCode code_ = ExitCode::Ok;
    int hook_ = 0;
};

}  // namespace q3d
