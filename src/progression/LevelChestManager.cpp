/*
 * Draws the level chest's card from the gap between the player's level and a stored target, and
 * takes a full chest through show, open and claim. UpdateLevelChest caches the level and target
 * that the taps later test; both begin at 0, which would count as full, so start has to run first.
 * A claim stores the next target, the card restarts empty on it, and flyInSequence then counts in
 * the levels already played before a final redraw from stored values.
 */
#include "progression/LevelChestManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "ui/DialogFit.h"

namespace q3d {
LevelChestManager::LevelChestManager() : claim(PrefKeys::levelChestClaim, playerState().targetLevelKey) {}

void LevelChestManager::awake() {
    instance = Handle<LevelChestManager>(this);
    stopChestWobble(display);
}

void LevelChestManager::onDisable() {
    setShown(fly.gemPopupText, false);
    setShown(fly.gemAnimation, false);
    if (refreshCounters) refreshCounters();
}

void LevelChestManager::onDestroy() {
    if (instance.get() == this) instance = {};
}

void LevelChestManager::start() {
    // Chosen before the first draw, because the step is also the first target when none is stored:
    // 6 in the pair mode, otherwise 10.
    levelIncrement = gameSettings().gamePlayMode == GamePlayMode::MATCH_2X ? levelIncr_2x : levelIncr_3x;
    if (chestImageOrgPos == glm::vec3(-1.0f) && levelChestGameState.openChestIcon.root)
        chestImageOrgPos = levelChestGameState.openChestIcon.root->localPosition();
    setShown(fly.gemAnimation, false);
    setShown(fly.gemPopupText, false);
    // Comes before the target is read, so that a target it changes is already on the card when it
    // is drawn.
    claim.resume();
    UpdateLevelChest();
    setDialogSize();
}

int LevelChestManager::storedTarget() const {
    return prefs().getInt(playerState().targetLevelKey, levelIncrement);
}

void LevelChestManager::UpdateLevelChest() {
    targetLevelNo = storedTarget();
    currentLevel = playerState().userProfile.curLevel;
    const bool full = currentLevel >= targetLevelNo;
    // The bar spans this chest's own levels, from the target before it: a player past the
    // target (levels played without opening the chest) sees a full chest, "10/10" rather than
    // "30/10", and each claim steps the target on by one chest.
    showProgress(std::clamp(currentLevel - spanStart(), 0, targetLevelNo - spanStart()), full);
    if (full) ui::setText(fly.gemAnimText, formatGain(gemRewardCount));
}

// Target 30 with a step of 10 starts at 20, so level 24 reads 4/10. A target below the step starts
// at 0 rather than negative: 6 with a step of 10 spans 0 to 6.
int LevelChestManager::spanStart() const { return std::max(0, targetLevelNo - levelIncrement); }

void LevelChestManager::showProgress(int done, bool full) {
    const int span = targetLevelNo - spanStart();
    ui::setText(display.counterText, std::to_string(done) + "/" + std::to_string(span));
    if (display.fillImage)
        display.fillImage->fillAmount = span > 0 ? static_cast<float>(done) / static_cast<float>(span) : 1.0f;
    if (GameObject* caption = display.inProgressChest.get()) {
        if (auto* text = caption->getComponent<Text>())
            text->text = "Chest at level " + std::to_string(targetLevelNo);
    }
    drawChest(display, full);
}

void LevelChestManager::CheckChest() {
    if (currentLevel >= targetLevelNo) dialog.show(levelChestGameState, chestImageOrgPos);
}

void LevelChestManager::OpenChest() {
    dialog.open(levelChestGameState, chestImageOrgPos, {gemRewardCount, magnetCount, timeFreeze});
}

void LevelChestManager::ClaimReward() {
    if (currentLevel < targetLevelNo || !dialog.claim(levelChestGameState)) return;
    // The next target follows the stored one, not the player's level: at level 30 with a step of
    // 10, a claimed target of 10 becomes 20, and the chest is full again after the fly-in.
    const int target = storedTarget();
    claim.claim({.currency = gemRewardCount, .timeFreeze = timeFreeze, .magnets = magnetCount}, target,
                target + levelIncrement);
    stopChestWobble(display);
    // The card turns to the next chest at once, empty, and counts in the levels already
    // played towards it once the diamonds have flown: a claim never reads as a full chest.
    targetLevelNo = storedTarget();
    showProgress(0, false);
    setShown(fly.gemPopupText, true);
    setShown(fly.gemAnimation, true);
    ui::setText(fly.gemAnimText, formatGain(gemRewardCount));
    startSequence(flyInSequence());
}

Task LevelChestManager::flyInSequence() {
    co_await waitSeconds(1.5);
    if (GameObject* total = fly.gemTotal.get()) engine().tweens().punchScale(*total, glm::vec3(1.1f), 0.5f);
    // Level 13 with the target just moved from 10 to 20 gives 3, so the counter climbs from 0/10
    // to 3/10.
    const int banked =
        std::clamp(playerState().userProfile.curLevel - spanStart(), 0, targetLevelNo - spanStart());
    if (GameObject* counter = display.counterText ? &display.counterText->gameObject() : nullptr;
        counter && banked > 0) {
        // Takes 0.6 seconds, inside the 1.0 second wait below, so the count ends before
        // UpdateLevelChest draws the real state, full or not.
        engine().tweens().value(*counter, 0.0f, static_cast<float>(banked), 0.6f,
                                [this](float v) { showProgress(static_cast<int>(std::lround(v)), false); });
    }
    co_await waitSeconds(1.0);
    UpdateLevelChest();
    if (refreshCounters) refreshCounters();
    setShown(fly.gemAnimation, false);
    setShown(fly.gemPopupText, false);
}

void LevelChestManager::CloseDialog() { dialog.close(levelChestGameState); }

void LevelChestManager::setDialogSize() { fitDialogToScreen(levelChestGameState.dialogPanel.get()); }

}  // namespace q3d
