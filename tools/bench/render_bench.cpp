// Rendered frames of the catalogue showcase (scattered kinds on the walled tray) in a real
// window on the offscreen driver: engine frame, drawing and buffer swap, per frame.
// Run with SDL_VIDEODRIVER=offscreen (and taskset -c 0,1 for the two-core budget).
#include <benchmark/benchmark.h>

#include <vector>

#include "FrameTimes.h"
#include "platform/engine/Engine.h"
#include "platform/window.h"
#include "scenes/CatalogueShowcase.h"

namespace {

void renderedFrame(benchmark::State& state) {
    const auto objects = static_cast<std::size_t>(state.range(0));
    q3d::engine().reset();
    q3d::engine().setTargetFrameRate(0);
    q3d::CatalogueShowcase showcase;
    showcase.count = objects;
    showcase.scatter = true;
    showcase.registerAs("RenderBench");

    std::vector<double> times;
    q3d::WindowOptions o;
    o.width = static_cast<int>(state.range(1));
    o.height = static_cast<int>(state.range(2));
    o.startScene = "RenderBench";
    o.quitAfterFrames = 130;
    o.onFrameTimed = [&](double s, double) { times.push_back(s); };
    if (q3d::runWindowed(o) != 0) times.clear();
    q3d::bench::reportFrameTimes(state, times, 30);
    q3d::engine().reset();
}

BENCHMARK(renderedFrame)
    ->ArgNames({"objects", "w", "h"})
    ->Args({90, 540, 960})
    ->Args({150, 540, 960})
    ->Args({300, 540, 960})
    ->Args({90, 1080, 1920})
    ->Args({300, 1080, 1920})
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
