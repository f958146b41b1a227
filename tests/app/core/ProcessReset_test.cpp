// One reset for all process-wide state: after it the game is as a fresh process would find it.
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "ads/AdsManager.h"
#include "app/SchedulerManager.h"
#include "platform/process_reset.h"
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

    resetProcessState();

    EXPECT_EQ(writePlayerState().userProfile.currency, PlayerState{}.userProfile.currency);
    EXPECT_EQ(writeSessionState().CurrentScene, SessionState{}.CurrentScene);
    EXPECT_FALSE(UIGlobals::isDeveloperUser);
    EXPECT_TRUE(SchedulerManager::schedulerEventsList.empty());
    EXPECT_FALSE(takePlayerNotice());
    EXPECT_TRUE(AdsManager::isBnrHidden);
    EXPECT_FALSE(AppManager::statusCallBack) << "the application core went with its pending callback";
}

}  // namespace
}  // namespace q3d::test
