/*
 * Moves stars waiting in the profile into a stored chest count and pays a reward once that count
 * reaches 1000. Totals change first and the display catches up: UpdateStarChest stores the sum,
 * then five updateStarsText calls step the counter up to it, and updateDiamondsText does likewise
 * for claimed diamonds. After a claim UpdateStarChest runs again, so stars still waiting pour into
 * what is left.
 */
#include "progression/StarChestManager.h"

#include <algorithm>
#include <string>

#include "app/AppManager.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "ui/DialogFit.h"

namespace q3d {
namespace {

// Not capped at the limit: 1250 stars read 1250/1000, which shows the surplus a claim leaves
// behind.
std::string progressText(int stars) {
    return std::to_string(stars) + "/" + std::to_string(StarChestManager::chestOpenStarsLimit);
}

}  // namespace

StarChestManager::StarChestManager() : claim(PrefKeys::starChestClaim, playerState().starChestKey) {}

void StarChestManager::awake() {
    instance = Handle<StarChestManager>(this);
    setShown(starAnimation, false);
    setShown(starsClaimedText, false);
    setShown(fly.gemAnimation, false);
    setShown(fly.gemPopupText, false);
    stopChestWobble(display);
}

void StarChestManager::onDisable() {
    setShown(fly.gemPopupText, false);
    setShown(fly.gemAnimation, false);
    setShown(starsClaimedText, false);
    // A flight cut short must not leave a partial count, or the next claim would skip setting its
    // starting balance.
    gemCount = 0;
    if (refreshCounters) refreshCounters();
}

void StarChestManager::onDestroy() {
    if (instance.get() == this) instance = {};
}

void StarChestManager::start() {
    if (chestImageOrgPos == glm::vec3(-1.0f) && starChestScreen.openChestIcon.root)
        chestImageOrgPos = starChestScreen.openChestIcon.root->localPosition();
    claim.resume();
    UpdateStarChest();
    setDialogSize();
}

void StarChestManager::UpdateStarChest() {
    currentStars = prefs().getInt(playerState().starChestKey, 0);
    // Draws the old total before the waiting stars are added, giving the count-up its starting
    // point.
    updateUI();
    const int pending = playerState().userProfile.stars;
    if (pending <= 0) return;
    animStar = currentStars;
    starCount = 0;
    currentStars += pending;
    // Stored before the profile is told the stars are used, so a stop between the two leaves them
    // counted in the chest.
    prefs().setInt(playerState().starChestKey, currentStars);
    if (!prefs().save()) log::error("StarChestManager: the star chest's count is not on disk");
    setShown(starAnimation, true);
    setShown(starsClaimedText, true);
    ui::setText(starsClaimedText, formatGain(pending));
    AppManager::instance().onStarsUsed(pending);
}

void StarChestManager::updateUI() {
    if (display.fillImage)
        display.fillImage->fillAmount = static_cast<float>(currentStars) / chestOpenStarsLimit;
    ui::setText(display.counterText, progressText(currentStars));
    const bool full = currentStars >= chestOpenStarsLimit;
    drawChest(display, full);
    if (full) ui::setText(fly.gemAnimText, formatGain(gemRewardCount));
}

void StarChestManager::updateStarsText() {
    if (animStar >= currentStars) return;
    // Whole steps drop the remainder, and the fifth call snaps to the true total: from 100 to 223
    // the step is 24, giving 124, 148, 172, 196, then 223.
    if (starCount == 0) incrCount = (currentStars - animStar) / flyingItems;
    ++starCount;
    animStar += incrCount;
    ui::setText(display.counterText, progressText(animStar));
    if (display.fillImage) display.fillImage->fillAmount = static_cast<float>(animStar) / chestOpenStarsLimit;
    if (starCount >= flyingItems) {
        setShown(starAnimation, false);
        setShown(starsClaimedText, false);
        animStar = currentStars;
        // A pour that crosses the limit turns the chest full here, on the last arrival.
        updateUI();
    }
}

void StarChestManager::CheckChest() {
    if (currentStars >= chestOpenStarsLimit) dialog.show(starChestScreen, chestImageOrgPos);
}

void StarChestManager::OpenChest() {
    dialog.open(starChestScreen, chestImageOrgPos, {gemRewardCount, hintCount, timeExtCount});
}

void StarChestManager::ClaimReward() {
    if (currentStars < chestOpenStarsLimit || !dialog.claim(starChestScreen)) return;
    ui::setText(fly.gemAnimText, formatGain(gemRewardCount));
    const int after = std::max(0, currentStars - chestOpenStarsLimit);
    claim.claim({.currency = gemRewardCount, .hints = hintCount, .timeExt = timeExtCount}, currentStars,
                after);
    currentStars = after;
    stopChestWobble(display);
    UpdateStarChest();
    setShown(fly.gemPopupText, true);
    setShown(fly.gemAnimation, true);
    gemCount = 0;
}

void StarChestManager::updateDiamondsText() {
    // The reward is already in the balance, so the count starts 20 below it: a balance of 120 runs
    // 104, 108, 112, 116, 120.
    if (gemCount == 0) gemsQty = playerState().userProfile.currency - gemRewardCount;
    ++gemCount;
    gemsQty += gemRewardCount / flyingItems;
    ui::setText(userDiaQtyText, std::to_string(gemsQty));
    if (gemCount >= flyingItems) {
        if (refreshCounters) refreshCounters();
        setShown(fly.gemAnimation, false);
        setShown(fly.gemPopupText, false);
        gemCount = 0;
    }
}

void StarChestManager::CloseDialog() { dialog.close(starChestScreen); }

void StarChestManager::setDialogSize() { fitDialogToScreen(starChestScreen.dialogPanel.get()); }

}  // namespace q3d
