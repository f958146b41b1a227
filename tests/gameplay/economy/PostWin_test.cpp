// The pop-up offered after a win: pushed over the level's last screen, holding interstitials
// back until it closes, and never at a level the schedule does not allow.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "ads/AdsPopup.h"
#include "app/AppManager.h"
#include "app/PopUp.h"
#include "gameplay/GameTimeManager.h"
#include "platform/datetime.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

class PostWinTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        FeaturesConfig row;
        row.type = FeaturesTypes::APP_REVIEW;
        row.status = 1;
        row.tag3 = "3";
        row.tag4 = "Enjoying the game?";
        row.tag5 = "Rate us";
        row.actDt = DateTime(2001, 1, 1);
        row.updatedAt = "2001-01-01 00:00:00";
        ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(row));
        setDateTime(prefs(), PrefKeys::installDt, DateTime::now() - TimeSpan::fromDays(1));
    }

    static AdsPopup* popUpOnTop() {
        ScreensManager* screens = ScreensManager::instance();
        if (!screens || !screens->isOnStack(ScreenType::AdsPopup)) return nullptr;
        GameObject* o = screens->screenObject(ScreenType::AdsPopup);
        return o ? o->getComponent<AdsPopup>() : nullptr;
    }
};

TEST_F(PostWinTest, AtLevelThirtyTheRatingOfferComesBeforeTheNextLevelScreen) {
    loadLevel({.levelNo = 30, .time = 90, .objCount = 1, .objList = "5,6"});
    const PopUp due = AppManager::instance().getPopUp();
    ASSERT_TRUE(due.doShow) << "level " << globals().userProfile.curLevel;
    GameTimeManager* clock = GameTimeManager::instance.get();
    ASSERT_NE(clock, nullptr);
    clock->showNextScreen();
    h->advance(0.5);
    AdsPopup* popUp = popUpOnTop();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->currentObj.PopUpType, PopUpTypes::APP_REVIEW);
    EXPECT_TRUE(globals().blockInterstitialAds);
    EXPECT_FALSE(clock->nextLevelScreen->activeSelf());

    popUp->OnBtnBack();
    h->advance(0.5);
    EXPECT_EQ(popUpOnTop(), nullptr);
    EXPECT_TRUE(clock->nextLevelScreen->activeSelf());
    EXPECT_FALSE(globals().blockInterstitialAds);
    EXPECT_EQ(prefs().getString(PrefKeys::lastPopUpType), PopUpTypes::APP_REVIEW);
}

TEST_F(PostWinTest, OtherLevelsGoStraightToTheNextLevelScreen) {
    loadLevel({.levelNo = 25, .time = 90, .objCount = 1, .objList = "5,6"});
    GameTimeManager* clock = GameTimeManager::instance.get();
    ASSERT_NE(clock, nullptr);
    clock->showNextScreen();
    h->advance(0.5);
    EXPECT_EQ(popUpOnTop(), nullptr);
    EXPECT_TRUE(clock->nextLevelScreen->activeSelf());
    EXPECT_FALSE(globals().blockInterstitialAds);
}

}  // namespace
}  // namespace q3d::test
