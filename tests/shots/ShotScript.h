#pragma once
// The shots programs' shared timeline: in a real window starting in "Main", each shot's action
// runs, and once its settle seconds have passed its picture is saved as
// <dir>/<name>-<size>.png (no picture for an empty name); the window closes after the last.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_home_shots
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Button.h"
#include "platform/render.h"
#include "platform/window.h"

namespace q3d::test {

struct Shot {
    std::function<void()> action;  // what the player does first
    double settle;                 // seconds for the slides and tweens to end
    std::string name;              // the picture's name; empty: no picture
};

// Presses the button on `o` as a tap would (a failure when there is none).
inline void pressButton(GameObject* o, const std::string& name) {
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (b) {
        b->press();
    } else {
        ADD_FAILURE() << "no button " << name;
    }
}

// Plays the shots in a window of the size Q3D_SHOTS_SIZE, saving into Q3D_SHOTS_DIR.
inline void runShots(const std::vector<Shot>& script) {
    const char* dir = std::getenv("Q3D_SHOTS_DIR");
    const char* size = std::getenv("Q3D_SHOTS_SIZE");
    ASSERT_TRUE(dir && size) << "set Q3D_SHOTS_DIR and Q3D_SHOTS_SIZE (WxH)";
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2);
    std::filesystem::create_directories(dir);

    std::size_t next = 0;
    double dueAt = -1.0;
    std::string suffix = "-";  // appended piecewise: GCC's -O3 misreads a chain of + here
    suffix += size;
    suffix += ".png";
    const int hook = engine().frameEnd.subscribe([&](double) {
        if (next >= script.size() || !engine().activeScene()) return;
        const double now = engine().time().unscaledTime;
        if (dueAt < 0.0) {
            script[next].action();
            dueAt = now + script[next].settle;
            return;
        }
        if (now < dueAt) return;
        if (!script[next].name.empty()) {
            std::string file = dir;
            file += "/";
            file += script[next].name;
            file += suffix;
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
    o.startScene = "Main";
    o.seconds = 60.0;  // a safety net: the script quits long before
    EXPECT_EQ(runWindowed(o), 0);
    engine().frameEnd.unsubscribe(hook);
    EXPECT_EQ(next, script.size()) << "the script did not finish";
}

}  // namespace q3d::test
