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
#include "shots/ShotScript.h"
#include "storage/Globals.h"
#include "support/HomeScene.h"

namespace q3d {
namespace {

class HomeShots : public test::HomeSceneTest {
  protected:
    void press(const std::string& name) { test::pressButton(find(name), name); }
};

TEST_F(HomeShots, EveryPageAndDialog) {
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

    test::runShots({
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
    });
}

}  // namespace
}  // namespace q3d
