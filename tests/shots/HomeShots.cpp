// Screenshots of the home scene for docs/: every page, both chest dialogs and the settings
// page, drawn in a real window (offscreen driver or Xvfb) on a player's game in progress.
// Not a test: scripts/shots runs it once per window size.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_home_shots
#include <vector>

#include "platform/prefs.h"
#include "shots/ShotRunner.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "support/HomeScene.h"

namespace q3d {
namespace {

class HomeShots : public test::HomeSceneTest {};

TEST_F(HomeShots, EveryPageAndDialog) {
    // A player some way in: both chests full, a few boosters, the mode switch shown.
    UserProfile& p = writePlayerState().userProfile;
    p.curLevel = 20;
    p.currency = 240;
    p.hints = 3;
    p.timeFreeze = 2;
    p.timeExt = 1;
    p.magnets = 2;
    prefs().setInt("starChest", 1040);
    prefs().setInt("levelChest", 20);
    prefs().setInt("HideMode", -100);
    writeLevelRun().totalLevels = 99;
    p.firstName = "Robin";
    // The leaderboards page shows a board rather than its connectivity dialog.
    useScriptedBackend().setDefaultResponse(
        {200,
         R"({"status":100,"data":[{"userId":"a","firstName":"Mia","score":"2400","rank":1,"country":"France"},)"
         R"({"userId":"b","firstName":"Noah","score":"2310","rank":2,"country":"Japan"},)"
         R"({"userId":"c","firstName":"Aiko","score":"2260","rank":3,"country":"Brazil"},)"
         R"({"userId":"d","firstName":"Lucas","score":"2100","rank":4,"country":"Canada"}]})",
         ""});

    const std::vector<test::Shot> script{
        {[] {}, 1.5, "home"},
        {[] { test::pressNamed("StarChestButton"); }, 0.8, ""},
        {[] { test::pressNamed("StarChestDialogOpenButton"); }, 0.8, "star-chest"},
        {[] { test::pressNamed("StarChestDialogClaimButton"); }, 2.0, ""},
        {[] { test::pressNamed("LevelChestButton"); }, 0.8, ""},
        {[] { test::pressNamed("LevelChestDialogOpenButton"); }, 0.8, "level-chest"},
        {[] { test::pressNamed("LevelChestDialogClaimButton"); }, 3.0, "home-after-claims"},
        {[] { test::pressNamed("TabShop"); }, 0.8, "shop"},
        {[] { test::pressNamed("TabInfo"); }, 0.8, "info"},
        {[] { test::pressNamed("TabLeaderboards"); }, 0.8, "leaderboards"},
        {[] { test::pressNamed("TabSettings"); }, 0.8, "settings"},
    };
    test::runShots(script);
}

}  // namespace
}  // namespace q3d
