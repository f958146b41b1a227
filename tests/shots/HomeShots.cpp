// Screenshots of the home scene for docs/: every page, both chest dialogs and the settings
// page, drawn in a real window (offscreen driver or Xvfb) on a player's game in progress.
// Not a test: scripts/shots runs it once per window size.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_home_shots
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/window.h"
#include "storage/Globals.h"
#include "support/HomeScene.h"

namespace q3d {
namespace {

struct Shot {
    std::function<void()> action;  // what the player does first
    double settle;                 // seconds for the slides and tweens to end
    std::string name;              // the picture's name; empty: no picture
};

class HomeShots : public test::HomeSceneTest {
  protected:
    void press(const std::string& name) {
        GameObject* o = find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        if (b) {
            b->press();
        } else {
            ADD_FAILURE() << "no button " << name;
        }
    }
};

TEST_F(HomeShots, EveryPageAndDialog) {
    const char* dir = std::getenv("Q3D_SHOTS_DIR");
    const char* size = std::getenv("Q3D_SHOTS_SIZE");
    ASSERT_TRUE(dir && size) << "set Q3D_SHOTS_DIR and Q3D_SHOTS_SIZE (WxH)";
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2);
    std::filesystem::create_directories(dir);

    // A player some way in: both chests full, a few boosters, the mode switch shown.
    UserProfile& p = globals().userProfile;
    p.curLevel = 20;
    p.currency = 240;
    p.hints = 3;
    p.timeFreeze = 2;
    p.timeExt = 1;
    p.magnets = 2;
    prefs().setInt("starChest", 1040);
    prefs().setInt("levelChest", 20);
    prefs().setInt("HideMode", -100);
    globals().totalLevels = 99;
    p.firstName = "Robin";
    // The leaderboards page shows a board rather than its connectivity dialog.
    useScriptedBackend().setDefaultResponse(
        {200,
         R"({"status":100,"data":[{"userId":"a","firstName":"Mia","score":"2400","rank":1,"country":"France"},)"
         R"({"userId":"b","firstName":"Noah","score":"2310","rank":2,"country":"Japan"},)"
         R"({"userId":"c","firstName":"Aiko","score":"2260","rank":3,"country":"Brazil"},)"
         R"({"userId":"d","firstName":"Lucas","score":"2100","rank":4,"country":"Canada"}]})",
         ""});

    const std::vector<Shot> script{
        {[] {}, 1.5, "home"},
        {[this] { press("StarChestButton"); }, 0.8, ""},
        {[this] { press("StarChestDialogOpenButton"); }, 0.8, "star-chest"},
        {[this] { press("StarChestDialogClaimButton"); }, 2.0, ""},
        {[this] { press("LevelChestButton"); }, 0.8, ""},
        {[this] { press("LevelChestDialogOpenButton"); }, 0.8, "level-chest"},
        {[this] { press("LevelChestDialogClaimButton"); }, 3.0, ""},
        {[this] { press("TabShop"); }, 0.8, "shop"},
        {[this] { press("TabInfo"); }, 0.8, "info"},
        {[this] { press("TabLeaderboards"); }, 0.8, "leaderboards"},
        {[this] { press("TabSettings"); }, 0.8, "settings"},
    };
    std::size_t next = 0;
    double dueAt = -1.0;
    const std::string suffix = "-" + std::string(size) + ".png";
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
            const std::string file = std::string(dir) + "/" + script[next].name + suffix;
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

}  // namespace
}  // namespace q3d
