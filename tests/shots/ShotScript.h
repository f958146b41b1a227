#pragma once
// What the screenshot programs share: the home scene in a real window of Q3D_SHOTS_SIZE
// (WxH), a script of player actions, and a picture saved into Q3D_SHOTS_DIR after each named
// step, as "<name>-<size>.png".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace q3d::shots {

struct Shot {
    std::function<void()> action;  // what the player does first
    double settle;                 // seconds for the slides and tweens to end
    std::string name;              // the picture's name; empty: no picture
};

// Runs the button as a tap would; a missing one fails the run.
inline void press(GameObject* o, const std::string& name) {
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (b) {
        b->press();
    } else {
        ADD_FAILURE() << "no button " << name;
    }
}

inline void run(const std::vector<Shot>& script) {
    const char* dir = std::getenv("Q3D_SHOTS_DIR");
    const char* size = std::getenv("Q3D_SHOTS_SIZE");
    int width = 0, height = 0;
    if (!dir || !size || std::sscanf(size, "%dx%d", &width, &height) != 2) {
        ADD_FAILURE() << "set Q3D_SHOTS_DIR and Q3D_SHOTS_SIZE (WxH)";
        return;
    }
    std::filesystem::create_directories(dir);
    std::size_t next = 0;
    double dueAt = -1.0;
    // Appended piece by piece: GCC's -O3 warns falsely on a chain of string temporaries.
    std::string suffix = "-";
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

}  // namespace q3d::shots
