/*
 * Decides what stands between the player and a level, and records the boosters picked for it.
 * CheckForBooster() is the gate: it ends in a dialog, in one of two screens, or directly in
 * ProceedToGame(), which loads the scene for the current mode. Picks are kept twice, as a
 * highlight on screen and as a preference that the level reads later, so start() resets both
 * together. Counts and locks are redrawn from the player's profile by updateUi().
 */
#include "gameplay/BoosterManager.h"

#include <string>

#include "app/AppManager.h"
#include "app/LevelKinds.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/UIGlobals.h"
#include "ui/DialogFit.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {

namespace {
void show(const Handle<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Shows one booster's lock or its image and count; a locked booster's button takes no taps.
void showLockState(bool unlocked, const Handle<Text>& unlockText, const Handle<GameObject>& lockImage,
                   const Handle<GameObject>& image, const Handle<GameObject>& qtyImage,
                   const Handle<Button>& button) {
    // The unlock text and the lock image show only while locked, the booster's image and count
    // only once unlocked, so the two groups never appear together.
    if (unlockText) unlockText->gameObject().setActive(!unlocked);
    show(lockImage, !unlocked);
    show(image, unlocked);
    show(qtyImage, unlocked);
    if (button) button->interactable = unlocked;
}

// Toggles a pre-level choice while the player owns the booster.
void toggleChoice(int owned, const Handle<GameObject>& highlight, const char* key) {
    if (owned <= 0) return;
    // The highlight itself is the memory of the choice: lit means chosen, so this call turns it
    // off and writes 0. With no highlight set, the result is on each time.
    const bool on = !(highlight && highlight->activeSelf());
    show(highlight, on);
    prefs().setInt(key, on ? 1 : 0);
}
}  // namespace

void BoosterManager::start() {
    show(magnetHighlight, false);
    show(extraTimeHighlight, false);
    if (levelNoText) levelNoText->text = "Level " + std::to_string(playerState().userProfile.curLevel);
    show(boosterScreen, false);
    show(livesScreen, false);
    // Goes with hiding the highlights above: a key left at 1 from an earlier visit would be a
    // choice the player cannot see.
    Unselect();
    updateUi();
    fitDialogToScreen(dialogPanel.get());
}

// The profile may have changed while the screen was hidden, so counts and locks are read again.
void BoosterManager::onEnable() { updateUi(); }

void BoosterManager::Unselect() {
    prefs().setInt(UIGlobals::magnetKey, 0);
    prefs().setInt(UIGlobals::extraTimeKey, 0);
}

void BoosterManager::updateUi() {
    const UserProfile& p = playerState().userProfile;
    if (levelNoText) levelNoText->text = "Level " + std::to_string(p.curLevel);
    if (magnetQtyText) magnetQtyText->text = std::to_string(p.magnets);
    if (timeQtyText) timeQtyText->text = std::to_string(p.timeExt);
    // The two limits compare differently: with 14, the magnet is locked at level 14 and open at
    // 15, while extra time with 20 is already open at level 20.
    magnetUnlocked = p.curLevel > magnetUnlockAfterLevel;
    timeUnlocked = p.curLevel >= timeUnlockLevel;
    showLockState(magnetUnlocked, magnetLevelUnlock, magnetLockImage, magnetImage, magnetQtyImage,
                  magnetButton);
    showLockState(timeUnlocked, timeLevelUnlock, timeLockImage, timeImage, timeQtyImage, timeButton);
}

void BoosterManager::SelectMagnet() {
    toggleChoice(playerState().userProfile.magnets, magnetHighlight, UIGlobals::magnetKey);
}

void BoosterManager::SelectExtraTime() {
    toggleChoice(playerState().userProfile.timeExt, extraTimeHighlight, UIGlobals::extraTimeKey);
}

void BoosterManager::CheckForBooster() {
    if (isGameCompleted()) {
        if (ScreensManager* screens = ScreensManager::instance()) {
            screens->pushScreen(
                ScreenType::InfoDialog,
                InfoData{.title = "Game Completed",
                         .infoText = "You have completed al levels. New levels are coming soon.",
                         .showOppsImage = false,
                         .textAlignment = TextAnchor::MiddleCenter,
                         .onPop = {}});
        }
        return;
    }
    // Refreshes magnetUnlocked and timeUnlocked, which the choice below depends on.
    updateUi();
    const UserProfile& p = playerState().userProfile;
    // Lives come first: without one, no booster is offered. The booster screen then needs a
    // booster that is both owned and unlocked; three magnets at level 10 still lead directly into
    // the level.
    if (p.lives <= 0) {
        show(livesScreen, true);
    } else if ((p.magnets > 0 && magnetUnlocked) || (timeUnlocked && p.timeExt > 0)) {
        show(boosterScreen, true);
    } else {
        ProceedToGame();
    }
}

void BoosterManager::ProceedToGame() {
    if (gameSettings().gamePlayMode == GamePlayMode::MATCH_2X) {
        AppManager::instance().logAnalyticsEvents("Mode_2x", false);
        engine().loadScene("Game");
    } else {
        AppManager::instance().logAnalyticsEvents("Mode_3x", false);
        engine().loadScene("NewGameMode");
    }
}

// Only hides the screen; the highlights and stored choices stay as they were.
void BoosterManager::onBtnCloseClick() { show(boosterScreen, false); }

}  // namespace q3d
