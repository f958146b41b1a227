/*
 * Runs the star chest and the level chest on a real home scene. A test writes the saved counts and
 * the profile first, loads the scene so that the chests start from those values, then taps through
 * the dialogs and reads back both the labels and the stores. The star chest keeps its count in
 * prefs and takes in the stars pending in the profile; the level chest keeps a target level in
 * prefs and measures the player's level against it. Star claims also leave a marker in prefs,
 * which lets a later start finish a claim that was cut short.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gameplay/home/SwipeManager.h"
#include "platform/prefs.h"
#include "progression/LevelChestManager.h"
#include "progression/StarChestManager.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerState.h"
#include "storage/PlayerStateWrite.h"
#include "support/HomeScene.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

class StarChestTest : public test::HomeSceneTest {
  protected:
    // Looks the instance up at each call instead of keeping a reference, so it must be called
    // after the home scene is loaded.
    StarChestManager& chest() { return *StarChestManager::instance; }
    bool dialogShown() { return find("StarChestDialog")->activeSelf(); }
    // A failed ASSERT here leaves only this helper, not the calling test, so the caller's own
    // checks still run after it.
    void openAndClaim() {
        tap("StarChestButton");
        ASSERT_TRUE(dialogShown());
        tap("StarChestDialogOpenButton");
        advance(0.4);
        tap("StarChestDialogClaimButton");
    }
};

// inChest is the saved count before the scene loads and pending is the profile's stars. The list
// starts with the count shown before the first star lands.
struct PourCase {
    int inChest;
    int pending;
    std::vector<std::string> shown;  // the counts the chest shows, in order
};

class StarPourTest : public StarChestTest, public ::testing::WithParamInterface<PourCase> {};

// Stars are moved, not copied: afterwards the saved count is the sum of both inputs and the
// profile holds none.
TEST_P(StarPourTest, FiveStarsFlyAndEachArrivalIsOneStepOfTheCountUp) {
    prefs().setInt("starChest", GetParam().inChest);
    writePlayerState().userProfile.stars = GetParam().pending;
    h->load("Main");
    std::vector<std::string> seen;
    // Stepping one frame at a time catches each text. Only changes are recorded, so the list does
    // not depend on how many frames lie between two arrivals, and an arrival that adds nothing
    // leaves no entry.
    for (int i = 0; i < 200; ++i) {
        h->frames(1);
        const std::string& text = chest().display.counterText->text;
        if (seen.empty() || seen.back() != text) seen.push_back(text);
    }
    EXPECT_EQ(seen, GetParam().shown);
    // Arrivals are counted even when their step was 0, so this holds for the pour of 3 as well.
    EXPECT_EQ(chest().starCount, StarChestManager::flyingItems);
    EXPECT_EQ(prefs().getInt("starChest"), GetParam().inChest + GetParam().pending);
    EXPECT_EQ(playerState().userProfile.stars, 0);
    EXPECT_FALSE(chest().starAnimation->activeSelf());
}

// Each of the first four stars adds a fifth of the pending stars, rounded down, and the last one
// brings the count to the full sum. With 7 the step is 1, giving 1, 2, 3, 4 and then 7. With 10
// the step is 2, so 995 climbs to 1005 and passes 1000 without stopping or wrapping.
INSTANTIATE_TEST_SUITE_P(
    Pours, StarPourTest,
    ::testing::Values(
        PourCase{0, 7, {"0/1000", "1/1000", "2/1000", "3/1000", "4/1000", "7/1000"}},
        PourCase{0, 3, {"0/1000", "3/1000"}},  // a step of 0: only the fifth star moves it
        PourCase{995, 10, {"995/1000", "997/1000", "999/1000", "1001/1000", "1003/1000", "1005/1000"}}));

// Two frames are few enough that the stars are still in flight. The label gives the whole pending
// amount, not the step of a single star.
TEST_F(StarChestTest, TheLabelOfAPourShowsThePendingStars) {
    writePlayerState().userProfile.stars = 7;
    h->load("Main");
    h->frames(2);
    EXPECT_EQ(chest().starsClaimedText->text, "+7");
    EXPECT_TRUE(chest().starAnimation->activeSelf());
}

// One star below the threshold: neither the button nor the full-chest picture may react.
TEST_F(StarChestTest, At999TheChestStaysClosed) {
    prefs().setInt("starChest", 999);
    loadHome();
    tap("StarChestButton");
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(chest().display.fullchest->activeSelf());
}

// The expected amounts are compared with a copy of the profile taken before the claim, so the
// starting balances do not matter.
TEST_F(StarChestTest, At1000TheChestOpensOnceAndPaysItsReward) {
    prefs().setInt("starChest", 1000);
    loadHome();
    EXPECT_TRUE(chest().display.fullchest->activeSelf());
    const UserProfile before = playerState().userProfile;
    openAndClaim();
    tap("StarChestDialogClaimButton");  // a second tap on the same claim
    // This call goes past the button, so the refusal has to come from the claim itself and not
    // merely from a dialog that has closed.
    chest().ClaimReward();
    EXPECT_EQ(playerState().userProfile.currency, before.currency + 20);
    EXPECT_EQ(playerState().userProfile.hints, before.hints + 1);
    EXPECT_EQ(playerState().userProfile.timeExt, before.timeExt + 1);
    EXPECT_EQ(prefs().getInt("starChest"), 0);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(prefs().hasKey("starChestClaim"));
    advance(2.0);  // the diamonds arrive and the counter shows the new balance
    EXPECT_FALSE(chest().fly.gemAnimation->activeSelf());
    EXPECT_EQ(chest().userDiaQtyText->text, std::to_string(before.currency + 20));
}

// A claim subtracts 1000 instead of emptying the chest: 2300 leaves 1300, which is still full, and
// the next claim leaves 300.
TEST_F(StarChestTest, TheSurplusStaysInTheChestAndASecondClaimTakesAnother1000) {
    prefs().setInt("starChest", 2300);
    loadHome();
    openAndClaim();
    EXPECT_EQ(prefs().getInt("starChest"), 1300);
    EXPECT_TRUE(chest().display.fullchest->activeSelf());
    advance(2.0);
    openAndClaim();
    EXPECT_EQ(prefs().getInt("starChest"), 300);
    EXPECT_EQ(chest().display.counterText->text, "300/1000");
}

// CheckChest is called directly because a tap might be stopped by the covering dialog, which would
// prove nothing about the chest's own check.
TEST_F(StarChestTest, NoChestOpensUnderAScreen) {
    prefs().setInt("starChest", 1000);
    loadHome();
    ScreensManager::instance()->pushScreen(ScreenType::InfoDialog,
                                           InfoData{"T", "M", false, TextAnchor::MiddleCenter, {}});
    chest().CheckChest();
    EXPECT_FALSE(dialogShown());
}

// Opening the dialog costs nothing; the count is lowered by the claim alone, so the same chest can
// be opened again.
TEST_F(StarChestTest, ClosingTheUnopenedDialogKeepsTheChestFull) {
    prefs().setInt("starChest", 1000);
    loadHome();
    tap("StarChestButton");
    tap("StarChestDialogCloseButton");
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(prefs().getInt("starChest"), 1000);
    tap("StarChestButton");
    EXPECT_TRUE(dialogShown());
}

// A claim cut short after any of its steps is finished once at the next start.
class InterruptedClaimTest : public StarChestTest, public ::testing::WithParamInterface<ChestClaim::Step> {};

TEST_P(InterruptedClaimTest, PaysExactlyOnceAndLowersTheChestOnce) {
    prefs().setInt("starChest", 1500);
    const UserProfile before = playerState().userProfile;
    ChestClaim claim("starChestClaim", "starChest");
    // The exception stands in for the process dying right after the chosen step. The lambda needs
    // no capture because GetParam is static.
    claim.afterStep = [](ChestClaim::Step s) {
        if (s == GetParam()) throw std::runtime_error("killed");
    };
    // 1500 and 500 are the chest's count before and after the claim. Resuming has to end at 500
    // wherever the cut came, neither staying at 1500 nor subtracting twice.
    EXPECT_THROW(claim.claim({.currency = 20, .hints = 1, .timeExt = 1}, 1500, 500), std::runtime_error);
    reloadProfileAsNextStart();  // memory is lost with the process; the stores are what is left
    loadHome();                  // the home's start finishes the claim
    EXPECT_EQ(playerState().userProfile.currency, before.currency + 20);
    EXPECT_EQ(playerState().userProfile.hints, before.hints + 1);
    EXPECT_EQ(playerState().userProfile.timeExt, before.timeExt + 1);
    EXPECT_EQ(prefs().getInt("starChest"), 500);
    EXPECT_FALSE(prefs().hasKey("starChestClaim"));
    EXPECT_EQ(chest().display.counterText->text, "500/1000");
    reloadProfileAsNextStart();  // and a further start changes nothing
    // The marker went with the finished claim, so resume finds nothing to do and reports false.
    EXPECT_FALSE(ChestClaim("starChestClaim", "starChest").resume());
    EXPECT_EQ(playerState().userProfile.currency, before.currency + 20);
}

// One run for each step the claim can be cut after. The expected result is the same in all three.
INSTANTIATE_TEST_SUITE_P(Steps, InterruptedClaimTest,
                         ::testing::Values(ChestClaim::Step::MarkerWritten, ChestClaim::Step::Paid,
                                           ChestClaim::Step::ChestMoved));

// A marker that cannot be parsed names no reward, so nothing is paid and the count of 400 stays.
// Dropping the key keeps the next start from meeting it again.
TEST_F(StarChestTest, AnUnreadableClaimMarkerIsDroppedAndTheChestStillDraws) {
    prefs().setInt("starChest", 400);
    prefs().setString("starChestClaim", "{not json");
    const int currency = playerState().userProfile.currency;
    loadHome();
    EXPECT_FALSE(prefs().hasKey("starChestClaim"));
    EXPECT_EQ(playerState().userProfile.currency, currency);
    EXPECT_EQ(chest().display.counterText->text, "400/1000");
    EXPECT_TRUE(logged("unreadable"));
}

class LevelChestTest : public test::HomeSceneTest {
  protected:
    LevelChestManager& chest() { return *LevelChestManager::instance; }
    void openAndClaim() {
        tap("LevelChestButton");
        tap("LevelChestDialogOpenButton");
        advance(0.4);
        tap("LevelChestDialogClaimButton");
    }
};

// firstShown is the label of a player at level 1, and targetAfterClaim is the saved target once
// the first chest is claimed.
struct StepCase {
    int mode;
    std::string firstShown;
    int targetAfterClaim;
};

class LevelChestStepTest : public LevelChestTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LevelChestStepTest, ANewPlayersTargetIsTheModesStepAndAClaimMovesItOneStep) {
    writeGameSettings().gamePlayMode = GetParam().mode;
    prefs().setInt("gameMode", GetParam().mode);  // the scene reloads the settings
    loadHome();
    EXPECT_EQ(chest().display.counterText->text, GetParam().firstShown);
    tap("LevelChestButton");
    EXPECT_FALSE(find("LevelChestDialog")->activeSelf()) << "below the target it stays closed";
    // Standing exactly on the target is enough to fill the chest. The profile is changed behind
    // the scene's back, so the chest has to be told to update before the taps.
    writePlayerState().userProfile.curLevel = chest().targetLevelNo;
    chest().UpdateLevelChest();
    const UserProfile before = playerState().userProfile;
    openAndClaim();
    EXPECT_EQ(prefs().getInt("levelChest"), GetParam().targetAfterClaim);
    EXPECT_EQ(playerState().userProfile.currency, before.currency + 30);
    EXPECT_EQ(playerState().userProfile.timeFreeze, before.timeFreeze + 1);
    EXPECT_EQ(playerState().userProfile.magnets, before.magnets + 1);
}

// The step is 10 levels in one mode and 6 in the other. The first target equals one step, and a
// claim moves it to two: 20 or 12.
INSTANTIATE_TEST_SUITE_P(Modes, LevelChestStepTest,
                         ::testing::Values(StepCase{GamePlayMode::MATCH_3X, "1/10", 20},
                                           StepCase{GamePlayMode::MATCH_2X, "1/6", 12}));

// Progress is the level minus the previous target, capped at the step of 10. At level 35 a target
// of 20 gives 25, shown as 10; a target of 30 gives 15, shown as 10 again; a target of 40 gives 5,
// and the chest stays closed.
TEST_F(LevelChestTest, APlayerStepsPastTheTargetClaimsOncePerStep) {
    writePlayerState().userProfile.curLevel = 35;
    prefs().setInt("levelChest", 20);
    loadHome();
    EXPECT_EQ(chest().display.counterText->text, "10/10") << "a full chest, never past full";
    EXPECT_FLOAT_EQ(chest().display.fillImage->fillAmount, 1.0f);
    openAndClaim();
    // Right after the claim the card is the next chest's, empty: never a chest that stayed full.
    EXPECT_EQ(chest().display.counterText->text, "0/10");
    EXPECT_FALSE(chest().display.fullchest->activeSelf());
    EXPECT_EQ(chest().display.inProgressChest->getComponent<Text>()->text, "Chest at level 30");
    advance(3.0);
    EXPECT_EQ(prefs().getInt("levelChest"), 30);
    EXPECT_EQ(chest().display.counterText->text, "10/10") << "the levels played past it fill it again";
    EXPECT_TRUE(chest().display.fullchest->activeSelf());
    openAndClaim();
    advance(3.0);
    EXPECT_EQ(prefs().getInt("levelChest"), 40);
    tap("LevelChestButton");
    EXPECT_FALSE(find("LevelChestDialog")->activeSelf());
    EXPECT_EQ(chest().display.counterText->text, "5/10");
    EXPECT_EQ(chest().display.inProgressChest->getComponent<Text>()->text, "Chest at level 40");
}

// A claim's "+30" belongs to the home page: turning to another page at once takes it along, and
// the diamonds are counted all the same.
TEST_F(LevelChestTest, TheRewardLabelGoesWithTheHomePageWhenThePlayerTurnsAway) {
    writePlayerState().userProfile.curLevel = 20;
    prefs().setInt("levelChest", 20);
    loadHome();
    const int before = playerState().userProfile.currency;
    openAndClaim();
    // The label must be visible first, or its absence after the swipe would prove nothing.
    ASSERT_TRUE(chest().fly.gemPopupText->gameObject().activeInHierarchy());
    swipe(600);  // while the diamonds fly, to the info page
    advance(3.0);
    ASSERT_EQ(SwipeManager::instance->lastScreen->name(), "InfoPage");
    EXPECT_FALSE(chest().fly.gemPopupText->gameObject().activeInHierarchy());
    EXPECT_FALSE(chest().fly.gemAnimation->activeInHierarchy());
    EXPECT_EQ(playerState().userProfile.currency, before + 30);
}

// A fresh player started at level 30 has never opened a chest: three are waiting.
TEST_F(LevelChestTest, AFreshPlayerAtLevelThirtySeesAFullChestNotThirtyOfTen) {
    // No target is saved here, so the chest starts from the first one.
    writePlayerState().userProfile.curLevel = 30;
    loadHome();
    EXPECT_EQ(chest().display.counterText->text, "10/10");
    tap("LevelChestButton");
    EXPECT_TRUE(find("LevelChestDialog")->activeSelf());
}

}  // namespace
}  // namespace q3d
