// The pre-level booster screen (unlock levels, when it shows), the time freeze on a running
// level clock, the buy dialogs and the magnet at a level's start.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "gameplay/BoosterHandler.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/DragController.h"
#include "gameplay/FreezePower.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/PowersUpBuyManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/datetime.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "scenes/TripleModeUi.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/UIGlobals.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

// Lists four more ids than objCount, counted from 1: row(15, 3) carries "1,2,3,4,5,6,7".
GameLevel row(int levelNo, int objCount, int time = 120) {
    std::string list;
    for (int k = 0; k < objCount + 4; ++k) {
        if (k) list += ',';
        list += std::to_string(k + 1);
    }
    return GameLevel{levelNo, time, objCount, list, 0, 0, 0};
}

class BoosterScreenTest : public EconomyFixture {
  protected:
    // The row and the current level are written before the scene is built, because the tests read
    // the lock state right after this returns. One row is enough, since it is the row of the level
    // being played. Stock that must count from the start is set before calling this.
    void boot(int curLevel) {
        setRows({row(curLevel, 3)});
        writePlayerState().userProfile.curLevel = curLevel;
        loadBare([this](GameObject& canvas) { ui = buildHomeBoosterUi(canvas); });
        h->frames(1);
    }
    HomeBoosterUi ui;
};

// The levels sit on both sides of each threshold: 14 and 15 for the magnet, 19 and 20 for the
// extra time. The flag, the button and the lock picture must agree at each of them.
TEST_F(BoosterScreenTest, MagnetUnlocksAtLevel15AndExtraTimeAtLevel20) {
    struct Case {
        int level;
        bool magnet, time;
    };
    for (const Case c :
         {Case{14, false, false}, Case{15, true, false}, Case{19, true, false}, Case{20, true, true}}) {
        boot(c.level);
        BoosterManager& b = *ui.boosterManager;
        EXPECT_EQ(b.magnetUnlocked, c.magnet) << "level " << c.level;
        EXPECT_EQ(b.timeUnlocked, c.time) << "level " << c.level;
        EXPECT_EQ(b.magnetButton->interactable, c.magnet) << "level " << c.level;
        EXPECT_EQ(b.timeButton->interactable, c.time) << "level " << c.level;
        EXPECT_EQ(b.magnetLockImage->activeSelf(), !c.magnet) << "level " << c.level;
        EXPECT_EQ(b.timeLockImage->activeSelf(), !c.time) << "level " << c.level;
        EXPECT_EQ(b.levelNoText->text, "Level " + std::to_string(c.level));
    }
}

// Level 15 with two magnets makes one booster usable, and that alone brings up the screen. The
// level scene is loaded only by ProceedToGame, so until then the bare scene stays active.
TEST_F(BoosterScreenTest, ScreenShowsWithABoosterAvailableEvenWhenNoneIsSelected) {
    writePlayerState().userProfile.magnets = 2;
    boot(15);
    ui.boosterManager->CheckForBooster();
    EXPECT_TRUE(ui.boosterScreen->activeSelf());
    EXPECT_EQ(prefs().getInt(UIGlobals::magnetKey), 0);
    EXPECT_EQ(engine().activeScene()->name(), "Bare");
    ui.boosterManager->ProceedToGame();
    EXPECT_EQ(engine().activeScene()->name(), "NewGameMode");
}

TEST_F(BoosterScreenTest, WithoutAnAvailableBoosterTheLevelLoadsDirectly) {
    writePlayerState().userProfile.magnets = 2;  // owned, but still locked at level 14
    boot(14);
    ui.boosterManager->CheckForBooster();
    EXPECT_EQ(engine().activeScene()->name(), "NewGameMode");
}

// No booster is unlocked at level 5, so with lives left this call would load the level directly,
// as at level 14 above. The missing lives must stop it first.
TEST_F(BoosterScreenTest, NoLivesLeftShowsTheLivesDialogInstead) {
    writePlayerState().userProfile.lives = 0;
    writePlayerState().lifeUnlockTime = DateTime::now();  // no life due yet
    boot(5);
    ui.boosterManager->CheckForBooster();
    EXPECT_TRUE(ui.lifePanel->activeSelf());
    EXPECT_EQ(engine().activeScene()->name(), "Bare");
}

TEST_F(BoosterScreenTest, SelectingTogglesTheChoiceOnlyWhenOwned) {
    // At level 20 the extra time is unlocked, so only the stock decides. The stock is changed
    // after boot on purpose: the selection has to look at the current profile with each click.
    boot(20);
    writePlayerState().userProfile.timeExt = 0;
    ui.boosterManager->SelectExtraTime();
    EXPECT_EQ(prefs().getInt(UIGlobals::extraTimeKey), 0);
    writePlayerState().userProfile.timeExt = 1;
    ui.boosterManager->SelectExtraTime();
    EXPECT_EQ(prefs().getInt(UIGlobals::extraTimeKey), 1);
    EXPECT_TRUE(ui.boosterManager->extraTimeHighlight->activeSelf());
    ui.boosterManager->SelectExtraTime();
    EXPECT_EQ(prefs().getInt(UIGlobals::extraTimeKey), 0);
}

class LevelBoosterTest : public EconomyFixture {
  protected:
    // Searches the scene that is active at the time of the call, so call it after the level is
    // loaded.
    template <class T>
    T* find() {
        return engine().activeScene()->findObjectOfType<T>();
    }
};

// The freeze outlasts the five seconds left, so a clock that kept running would reach zero. The
// checks fall 29.5, 30.5 and 31.5 seconds after the click: still held, released, and running again
// with roughly 3.5 seconds left.
TEST_F(LevelBoosterTest, FreezeWithFiveSecondsLeftHoldsTheClockForThirtySeconds) {
    writePlayerState().userProfile.timeFreeze = 1;
    loadLevel(row(3, 4));
    GameTimeManager& clock = *GameTimeManager::instance;
    clock.timer = 5.0f;
    find<FreezePower>()->ClickfreezeButton();
    h->advance(29.5);
    EXPECT_NEAR(clock.timer, 5.0f, 0.25f);
    EXPECT_TRUE(clock.stopClock);
    EXPECT_EQ(playerState().userProfile.timeFreeze, 1) << "used only when the freeze ends";
    h->advance(1.0);
    EXPECT_FALSE(clock.stopClock);
    EXPECT_EQ(playerState().userProfile.timeFreeze, 0);
    h->advance(1.0);
    EXPECT_LT(clock.timer, 4.5f);
}

TEST_F(LevelBoosterTest, FreezeWithoutStockOpensTheBuyDialogAndBuyingNeedsCurrency) {
    writePlayerState().userProfile.timeFreeze = 0;
    // One short of the price of 60, so the first attempt to buy must fail.
    writePlayerState().userProfile.currency = 59;
    loadLevel(row(3, 4));
    find<FreezePower>()->ClickfreezeButton();
    PowersUpBuyManager& buy = *find<PowersUpBuyManager>();
    EXPECT_TRUE(buy.timeFreezeBuyPanel->activeSelf());
    EXPECT_TRUE(GameTimeManager::instance->stopMainTimer);
    EXPECT_EQ(buy.timeFreezeCostText->text, "60");
    EXPECT_EQ(buy.timeFreezeDescText->text, "Freeze for 30 Seconds");

    buy.onBtnBuyTimeFreezeClick();
    EXPECT_TRUE(ScreensManager::instance()->isOnStack(ScreenType::ShopManager))
        << "the shop opens over the level";
    // Closes the shop to return to the buy dialog, which must still be open with nothing bought.
    ScreensManager::instance()->popScreen(ScreenType::ShopManager);
    EXPECT_EQ(playerState().userProfile.timeFreeze, 0);
    EXPECT_TRUE(buy.timeFreezeBuyPanel->activeSelf());

    // Exactly the price is enough: the purchase adds three freezes, leaves no currency, closes the
    // dialog and lets the main timer run on.
    writePlayerState().userProfile.currency = 60;
    buy.onBtnBuyTimeFreezeClick();
    EXPECT_EQ(playerState().userProfile.timeFreeze, 3);
    EXPECT_EQ(playerState().userProfile.currency, 0);
    EXPECT_FALSE(buy.timeFreezeBuyPanel->activeSelf());
    EXPECT_FALSE(GameTimeManager::instance->stopMainTimer);
}

TEST_F(LevelBoosterTest, MagnetCatchesTheFirstTenKindsAndReleasesTouchAfterwards) {
    writePlayerState().userProfile.magnets = 1;
    prefs().setInt(UIGlobals::magnetKey, 1);
    setRows({row(15, 12)});
    writePlayerState().userProfile.curLevel = 15;
    // Loaded by hand and stepped just two frames, so that the pieces can be recorded before the
    // magnet has taken any.
    h->load("NewGameMode");
    h->frames(2);
    SpawnObjectsManager& spawner = *find<SpawnObjectsManager>();
    const std::size_t spawned = spawner.activeDraggablesA.size();
    ASSERT_GE(spawned, 12u);
    // Copied now because the magnet shrinks the lists; afterwards the same positions would hold
    // other pieces.
    std::vector<Handle<Draggable>> firstTen(spawner.activeDraggablesA.begin(),
                                            spawner.activeDraggablesA.begin() + 10);
    EXPECT_FALSE(find<DragController>()->isTouchEnable);

    h->advance(4.0);
    // The three lists hold one piece of each kind, so ten caught kinds shorten each list by ten.
    EXPECT_EQ(spawner.activeDraggablesA.size(), spawned - 10);
    EXPECT_EQ(spawner.activeDraggablesB.size(), spawned - 10);
    EXPECT_EQ(spawner.activeDraggablesC.size(), spawned - 10);
    for (const auto& d : firstTen) EXPECT_FALSE(d->gameObject().activeInHierarchy());
    EXPECT_TRUE(logged("magnet A " + firstTen[0]->gameObject().name()));
    // The selection is cleared and one magnet is spent, so the next level does not start with the
    // booster again.
    EXPECT_EQ(prefs().getInt(UIGlobals::magnetKey), 0);
    EXPECT_EQ(playerState().userProfile.magnets, 0);
    EXPECT_TRUE(find<DragController>()->isTouchEnable);
}

// The magnet takes ten kinds or all but one, whichever is fewer: 4 kinds lose 3, 10 lose 9, 11
// lose 10 and 12 lose 10, which leaves 1, 1, 1 and 2.
TEST_F(LevelBoosterTest, OnLevelsWithTenKindsOrFewerTheMagnetLeavesOneKindToPlay) {
    struct Case {
        int kinds;
        std::size_t left;
    };
    for (const Case c : {Case{4, 1}, Case{10, 1}, Case{11, 1}, Case{12, 2}}) {
        // Set again for each case, because a run uses up the magnet and clears its selection.
        writePlayerState().userProfile.magnets = 1;
        prefs().setInt(UIGlobals::magnetKey, 1);
        loadLevel(row(15, c.kinds));
        h->advance(4.0);
        SpawnObjectsManager& spawner = *find<SpawnObjectsManager>();
        EXPECT_EQ(spawner.activeDraggablesA.size(), c.left) << c.kinds << " kinds";
        EXPECT_EQ(spawner.activeDraggablesC.size(), c.left) << c.kinds << " kinds";
        EXPECT_FALSE(GameTimeManager::instance->stopClock) << "not won by the booster alone";
    }
}

TEST_F(LevelBoosterTest, ALevelOfTenKindsIsWonAfterTheMagnetByMergingTheKindItLeft) {
    writePlayerState().userProfile.magnets = 1;
    prefs().setInt(UIGlobals::magnetKey, 1);
    loadLevel(row(15, 10));
    h->advance(4.0);
    SpawnObjectsManager& spawner = *find<SpawnObjectsManager>();
    ASSERT_EQ(spawner.activeDraggablesA.size(), 1u);
    // The one remaining piece from each list makes up a full set of that kind. They are gathered
    // before the first is placed, so the loop does not depend on lists that change while it
    // merges.
    std::vector<Draggable*> last{spawner.activeDraggablesA[0].get(), spawner.activeDraggablesB[0].get(),
                                 spawner.activeDraggablesC[0].get()};
    for (Draggable* d : last) {
        d->freeze();  // as a tap does before placing
        GameCore::instance->placeModel(*d, 1.0f);
        h->advance(0.3);
    }
    h->advance(1.0);
    EXPECT_TRUE(GameTimeManager::instance->stopClock);
    EXPECT_TRUE(logged("winner"));
}

// With 4 kinds the magnet takes three and would leave the last. That one is switched off here, so
// no merge by the player can end the level and the win has to be noticed once the magnet has
// finished.
TEST_F(LevelBoosterTest, ABoardTheMagnetLeavesEmptyIsReportedWon) {
    writePlayerState().userProfile.magnets = 1;
    prefs().setInt(UIGlobals::magnetKey, 1);
    setRows({row(15, 4)});
    writePlayerState().userProfile.curLevel = 15;
    h->load("NewGameMode");
    h->frames(2);
    SpawnObjectsManager& spawner = *find<SpawnObjectsManager>();
    // The kind the magnet leaves goes while it runs, as if taken by another hand.
    for (DraggableList* list :
         {&spawner.activeDraggablesA, &spawner.activeDraggablesB, &spawner.activeDraggablesC}) {
        // The magnet takes kinds from the front of the lists, so the last entry is the one it
        // would leave.
        list->back()->gameObject().setActive(false);
    }
    // Not won yet: the magnet's own kinds are still on the board.
    EXPECT_FALSE(GameTimeManager::instance->stopClock);
    h->advance(4.0);
    EXPECT_TRUE(GameTimeManager::instance->stopClock);
    EXPECT_TRUE(logged("winner"));
}

TEST_F(LevelBoosterTest, ExtraTimeAddsSixtySecondsShortlyAfterTheStart) {
    writePlayerState().userProfile.timeExt = 1;
    prefs().setInt(UIGlobals::extraTimeKey, 1);
    loadLevel(row(20, 4, 90));
    // 90 seconds and the added 60 make 150. The bound of 140 allows for time already run since the
    // start, while without the booster the clock could not exceed 90.
    EXPECT_GT(GameTimeManager::instance->timer, 140.0f);
    EXPECT_EQ(prefs().getInt(UIGlobals::extraTimeKey), 0);
    EXPECT_EQ(playerState().userProfile.timeExt, 0);
}

}  // namespace
}  // namespace q3d::test
