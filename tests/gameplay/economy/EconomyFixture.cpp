/*
 * Prepares a player's game for the economy tests: it hands the scripted videos their ad SDK,
 * stores level rows, then loads the real level or a bare canvas.
 */
#include "EconomyFixture.h"

#include "platform/ui.h"
#include "storage/PlayerStateWrite.h"
#include "support/TestAssets.h"
#include "ui/ScreensSetup.h"

namespace q3d::test {

void EconomyFixture::SetUp() {
    PlayerFixture::SetUp();
    videos.sdk = ads;
}

void EconomyFixture::setRows(const std::vector<GameLevel>& rows) { storeTripleLevels(rows); }

void EconomyFixture::loadLevel(const GameLevel& row) {
    setRows({row});
    // The row and curLevel go in before the load, so the scene starts on this level.
    writePlayerState().userProfile.curLevel = row.levelNo;
    h->load("NewGameMode");
    h->advance(2.3);  // the clock starts ticking 2 s after the level starts
}

void EconomyFixture::loadBare(const std::function<void(GameObject& canvas)>& build) {
    engine().registerScene("Bare", [build](Scene&) {
        GameObject& canvas = ui::canvas();
        if (build) build(canvas);
        addScreensManager(canvas, "NewGameMode");  // the level's screens, VideoAd among them
    });
    h->load("Bare");
    h->frames(1);
}

}  // namespace q3d::test
