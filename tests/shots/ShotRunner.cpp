/*
 * Plays the script from a frame-end callback while runWindowed() drives the frames. Each shot has
 * two phases, tracked by next and dueAt: its action runs and sets a deadline, then the first frame
 * at or past the deadline takes the picture and moves on. After the last shot the callback asks
 * the engine to quit, which lets runWindowed() return.
 */
#include "shots/ShotRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Button.h"
#include "platform/render.h"
#include "platform/window.h"

namespace q3d::test {

void pressNamed(const std::string& name) {
    Scene* scene = engine().activeScene();
    GameObject* o = scene ? scene->find(name, true) : nullptr;
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (b) {
        b->press();
    } else {
        ADD_FAILURE() << "no button " << name;
    }
}

void runShots(const std::vector<Shot>& script, const std::string& startScene) {
    const char* dir = std::getenv("Q3D_SHOTS_DIR");
    const char* size = std::getenv("Q3D_SHOTS_SIZE");
    ASSERT_TRUE(dir && size) << "set Q3D_SHOTS_DIR and Q3D_SHOTS_SIZE (WxH)";
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2);
    std::filesystem::create_directories(dir);

    std::size_t next = 0;
    // Negative means that the current shot's action has not run yet.
    double dueAt = -1.0;
    std::string suffix = "-";  // appended piecewise: GCC 12 -O3 warns falsely on chained +
    // A shot named "home" at size 540x960 is saved as home-540x960.png.
    suffix.append(size).append(".png");
    const int hook = engine().frameEnd.subscribe([&](double) {
        // Frames may come before a scene is active or after the last shot; neither may index the
        // script.
        if (next >= script.size() || !engine().activeScene()) return;
        // Unscaled time keeps the settle time independent of the game's time scale.
        const double now = engine().time().unscaledTime;
        if (dueAt < 0.0) {
            script[next].action();
            dueAt = now + script[next].settle;
            return;
        }
        if (now < dueAt) return;
        if (!script[next].name.empty()) {
            std::string file = dir;
            file.append("/").append(script[next].name).append(suffix);
            EXPECT_TRUE(renderer().saveScreenshot(file)) << file;
        }
        ++next;
        dueAt = -1.0;
        if (next == script.size()) engine().requestQuit();
    });

    engine().setTargetFrameRate(30);
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.startScene = startScene;
    o.seconds = 60.0;  // a safety net: the script quits long before
    EXPECT_EQ(runWindowed(o), 0);
    // The callback captures this function's locals by reference, so it must be gone before they
    // are.
    engine().frameEnd.unsubscribe(hook);
    EXPECT_EQ(next, script.size()) << "the script did not finish";
}

}  // namespace q3d::test
