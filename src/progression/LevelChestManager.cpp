#include "progression/LevelChestManager.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "storage/GamePlayMode.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"
#include "ui/DialogFit.h"

namespace q3d {
LevelChestManager::LevelChestManager() : claim(PrefKeys::levelChestClaim, globals().targetLevelKey) {}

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
    levelIncrement =
        globals().gameSettings.gamePlayMode == GamePlayMode::MATCH_2X ? levelIncr_2x : levelIncr_3x;
    if (chestImageOrgPos == glm::vec3(-1.0f) && levelChestGameState.openChestIcon.root)
        chestImageOrgPos = levelChestGameState.openChestIcon.root->localPosition();
    setShown(fly.gemAnimation, false);
    setShown(fly.gemPopupText, false);
    claim.resume();
    UpdateLevelChest();
    setDialogSize();
}

int LevelChestManager::storedTarget() const {
    return prefs().getInt(globals().targetLevelKey, levelIncrement);
}

void LevelChestManager::UpdateLevelChest() {
    targetLevelNo = storedTarget();
    currentLevel = globals().userProfile.curLevel;
    const bool full = currentLevel >= targetLevelNo;
    // A player past the target (levels played without opening the chest) sees a full chest,
    // "10/10" rather than "30/10"; each claim then steps the target on by one chest.
    const int shown = full ? targetLevelNo : currentLevel;
    ui::setText(display.counterText, std::to_string(shown) + "/" + std::to_string(targetLevelNo));
    if (display.fillImage)
        display.fillImage->fillAmount =
            targetLevelNo > 0 ? static_cast<float>(shown) / static_cast<float>(targetLevelNo) : 1.0f;
    drawChest(display, full);
    if (full) ui::setText(fly.gemAnimText, formatGain(gemRewardCount));
}

void LevelChestManager::CheckChest() {
    if (currentLevel >= targetLevelNo) dialog.show(levelChestGameState, chestImageOrgPos);
}

void LevelChestManager::OpenChest() {
    dialog.open(levelChestGameState, chestImageOrgPos, {gemRewardCount, magnetCount, timeFreeze});
}

void LevelChestManager::ClaimReward() {
    if (currentLevel < targetLevelNo || !dialog.claim(levelChestGameState)) return;
    const int target = storedTarget();
    claim.claim({.currency = gemRewardCount, .timeFreeze = timeFreeze, .magnets = magnetCount}, target,
                target + levelIncrement);
    stopChestWobble(display);
    UpdateLevelChest();
    setShown(fly.gemPopupText, true);
    setShown(fly.gemAnimation, true);
    ui::setText(fly.gemAnimText, formatGain(gemRewardCount));
    startSequence(flyInSequence());
}

Task LevelChestManager::flyInSequence() {
    co_await waitSeconds(1.5);
    if (GameObject* total = fly.gemTotal.get()) engine().tweens().punchScale(*total, glm::vec3(1.1f), 0.5f);
    co_await waitSeconds(1.0);
    if (refreshCounters) refreshCounters();
    setShown(fly.gemAnimation, false);
    setShown(fly.gemPopupText, false);
}

void LevelChestManager::CloseDialog() { dialog.close(levelChestGameState); }

void LevelChestManager::setDialogSize() { fitDialogToScreen(levelChestGameState.dialogPanel.get()); }

}  // namespace q3d
