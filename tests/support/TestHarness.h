#pragma once
// Boots the engine headless on a fresh state for one test and drives it frame by frame.
// The wall clock is virtual: it starts at a fixed instant and moves with the frames; HTTP
// answers are delivered at the start of each frame.
#include <string>

#include "platform/clock.h"
#include "platform/engine/Engine.h"

namespace q3d::test {

class Harness {
  public:
    explicit Harness(double frameSeconds = 1.0 / 60.0);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return q3d::engine(); }
    VirtualClock& clock() { return clock_; }
    void load(const std::string& scene);
    // Runs frames of frameSeconds (the last one shorter) until `seconds` have passed.
    void advance(double seconds);
    void frames(int count);
    double frameSeconds() const { return frameSeconds_; }

  private:
    double frameSeconds_;
    VirtualClock clock_;
    ScopedClock installed_{clock_};
    int clockHook_ = 0;
    int httpHook_ = 0;  // HTTP answers arrive at the start of a frame, as in the game
};

}  // namespace q3d::test
