// One reset for all process-wide state: after it the game is as a fresh process would find it.
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "ads/AdsManager.h"
#include "app/SchedulerManager.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/process_reset.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerNotices.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "storage/UIGlobals.h"

namespace q3d::test {
namespace {

class ProcessResetTest : public CoreTest {};

TEST_F(ProcessResetTest, EveryProcessWideRecordAndSingletonStartsAgain) {
    AppManager::statusCallBack = [](int) {};
    writePlayerState().userProfile.currency = 777;
    writeSessionState().CurrentScene = "Main";
    UIGlobals::isDeveloperUser = true;
    SchedulerManager::addNewEvent([] {}, 5.0, true);
    postPlayerNotice(PlayerNotice{});
    AdsManager::isBnrHidden = false;
    writeAdPacing().ints = 3;
    writeLevelRun().remaintingObjs = 12;
    writeGameSettings().music = !GameSettings{}.music;
    // A fresh process draws the default seed's sequence, whatever --seed said before.
    GameRandom fresh;
    fresh.startLevel(800, 7);
    const int firstOfAFreshProcess = fresh.range(0, 1 << 30);
    gameRandom().seed(4242);

    resetProcessState();

    EXPECT_EQ(writePlayerState().userProfile.currency, PlayerState{}.userProfile.currency);
    EXPECT_EQ(writeSessionState().CurrentScene, SessionState{}.CurrentScene);
    EXPECT_FALSE(UIGlobals::isDeveloperUser);
    EXPECT_TRUE(SchedulerManager::schedulerEventsList.empty());
    EXPECT_FALSE(takePlayerNotice());
    EXPECT_TRUE(AdsManager::isBnrHidden);
    EXPECT_FALSE(AppManager::statusCallBack) << "the application core went with its pending callback";
    EXPECT_EQ(adPacing().ints, AdPacing{}.ints);
    EXPECT_EQ(levelRun().remaintingObjs, LevelRun{}.remaintingObjs);
    EXPECT_EQ(gameSettings().music, GameSettings{}.music);
    gameRandom().startLevel(800, 7);
    EXPECT_EQ(gameRandom().range(0, 1 << 30), firstOfAFreshProcess) << "the seed went back to its default";
}

}  // namespace
}  // namespace q3d::test
