// Screenshots of the home scene for docs/: every page, both chest dialogs and the settings
// page, drawn in a real window (offscreen driver or Xvfb) on a player's game in progress.
// Not a test: scripts/shots runs it once per window size.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_home_shots
#include "platform/prefs.h"
#include "shots/ShotScript.h"
#include "storage/Globals.h"
#include "support/HomeScene.h"

namespace q3d {
namespace {

using shots::Shot;

class HomeShots : public test::HomeSceneTest {
  protected:
    void press(const std::string& name) { shots::press(find(name), name); }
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
    shots::run(script);
}

}  // namespace
}  // namespace q3d
