#include "ShotRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "platform/window.h"

namespace q3d::test {

void runShots(const std::string& startScene, const std::vector<Shot>& shots) {
    const char* dir = std::getenv("Q3D_SHOTS_DIR");
    const char* size = std::getenv("Q3D_SHOTS_SIZE");
    ASSERT_TRUE(dir && size) << "set Q3D_SHOTS_DIR and Q3D_SHOTS_SIZE (WxH)";
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2);
    std::filesystem::create_directories(dir);

    std::size_t next = 0;
    double dueAt = -1.0;
    std::string suffix = "-";  // appended piecewise: GCC 12 -O3 warns falsely on chained +
    suffix.append(size).append(".png");
    const int hook = engine().frameEnd.subscribe([&](double) {
        if (next >= shots.size() || !engine().activeScene()) return;
        const double now = engine().time().unscaledTime;
        if (dueAt < 0.0) {
            shots[next].action();
            dueAt = now + shots[next].settle;
            return;
        }
        if (now < dueAt) return;
        if (!shots[next].name.empty()) {
            std::string file = dir;
            file.append("/").append(shots[next].name).append(suffix);
            EXPECT_TRUE(renderer().saveScreenshot(file)) << file;
        }
        ++next;
        dueAt = -1.0;
        if (next == shots.size()) engine().requestQuit();
    });

    engine().setTargetFrameRate(30);
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.startScene = startScene;
    o.seconds = 60.0;  // a safety net: the shots end long before
    EXPECT_EQ(runWindowed(o), 0);
    engine().frameEnd.unsubscribe(hook);
    EXPECT_EQ(next, shots.size()) << "the shots did not finish";
}

}  // namespace q3d::test
