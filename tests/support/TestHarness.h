#pragma once
// Boots the engine headless on a fresh state for one test and drives it frame by frame.
#include <string>

#include "platform/engine/Engine.h"

namespace q3d::test {

class Harness {
public:
    explicit Harness(double frameSeconds = 1.0 / 60.0);
    ~Harness();

    Engine& engine() { return q3d::engine(); }
    void load(const std::string& scene);
    // Runs frames of frameSeconds (the last one shorter) until `seconds` have passed.
    void advance(double seconds);
    void frames(int count);
    double frameSeconds() const { return frameSeconds_; }

private:
    double frameSeconds_;
};

}  // namespace q3d::test
