// Frames of the leaderboard list scrolling through 500 rows in a real window on the
// offscreen driver: engine frame, drawing and buffer swap, per frame, at 540x960.
// Run with SDL_VIDEODRIVER=offscreen (and taskset -c 0,1 for the two-core budget).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/window.h"
#include "scenes/MainSceneParts.h"
#include "ui/leaderboard/LeaderBoardScreen.h"

namespace {

void leaderboardScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    q3d::engine().reset();
    q3d::engine().setTargetFrameRate(0);
    // The flags are packed beside the benchmark's build: <build>/assets.
    q3d::device().setAssetsPath(std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
                                "assets");
    q3d::Handle<q3d::ListViewManager> list;
    int frame = 0;
    q3d::engine().registerScene("LeaderboardBench", [&](q3d::Scene&) {
        q3d::GameObject& canvas = q3d::ui::canvas();
        q3d::ui::image(canvas, q3d::ui::fill(), {0.45f, 0.38f, 0.72f, 1.0f});
        q3d::GameObject& page = q3d::ui::element(canvas, "LeaderboardsPage", q3d::ui::fill(0, 210, 0, 170));
        const q3d::Handle<q3d::LeaderBoardScreen> screen = q3d::buildLeaderboardPage(page);
        screen->flagsList = {"FR", "DE", "JP", "BR", "KR"};
        list = screen->lvLeaderboard;
        list->initListviewManager(rows, false);
        for (int i = 0; i < rows; ++i) {
            q3d::ListViewItemDesc d;
            d.rowIndex = std::to_string(i + 1);
            d.leftText1 = "Player " + std::to_string(i + 1);
            d.leftText2 = std::to_string(10000 - i);
            d.leftImage2Sprite = screen->flagFor(screen->flagsList[static_cast<std::size_t>(i) % 5]);
            list->addItem(d);
        }
    });
    std::vector<double> times;
    q3d::WindowOptions o;
    o.width = static_cast<int>(state.range(1));
    o.height = static_cast<int>(state.range(2));
    o.startScene = "LeaderboardBench";
    o.quitAfterFrames = 370;
    // Each frame moves the list a step, top to bottom in 360 frames.
    o.onFrameTimed = [&](double s, double) {
        times.push_back(s);
        if (q3d::ScrollRect* scroll = list ? list->scrolbar.get() : nullptr)
            scroll->setVerticalNormalizedPosition(1.0f - static_cast<float>(++frame % 360) / 360.0f);
    };
    if (q3d::runWindowed(o) != 0) times.clear();
    q3d::bench::reportFrameTimes(state, times, 60);
    q3d::engine().reset();
}

BENCHMARK(leaderboardScroll)
    ->ArgNames({"rows", "w", "h"})
    ->Args({500, 540, 960})
    ->Args({500, 1080, 1920})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
