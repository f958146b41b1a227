#pragma once
// The engine's clock for game logic: scaled and unscaled frame time, the fixed physics
// step and the frame counter. Logic reads time only from here and from clock().
#include <cstdint>

namespace q3d {

struct FrameTime {
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    double deltaTime = 0.0;     // scaled seconds of this frame
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;  // 50 Hz physics step
    double fixedTime = 0.0;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    int targetFrameRate = 60;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace q3d
