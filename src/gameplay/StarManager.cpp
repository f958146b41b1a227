/*
 * Turns awards into flying stars and banks what they add up to. An award runs as a timed sequence
 * that launches stars one by one, making new ones only when the list is too short; the counts rise
 * through updateStarText(), not at launch. Claiming passes the total to AppManager, either as it
 * is or multiplied after a rewarded video. Stars hidden early have their tweens completed first,
 * so totals should be read after that.
 */
#include "gameplay/StarManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/VideoAd.h"
#include "app/AppManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/RewardStar.h"
#include "platform/audio.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "storage/GameSettings.h"
#include "ui/SoundController.h"

namespace q3d {

namespace {
// Hides a star; one still in flight counts itself first, so an award is never lost.
void land(RewardStar& star) {
    // Completions must run before the star is deactivated, as it is the completed flight that adds
    // the star to the count.
    engine().tweens().kill(star.gameObject(), /*runCompletions=*/true);
    star.gameObject().setActive(false);
}
}  // namespace

void StarManager::awake() { instance = Handle<StarManager>(this); }

void StarManager::onDestroy() {
    // Another manager may have taken over the shared handle by now; only the current holder clears
    // it.
    if (instance.get() == this) instance.reset();
}

void StarManager::start() {
    starsList.clear();
    starCount = 0;
    showOnCounter(0);
    ui::setText(starClaimText, "0");
    if (claimStarsPanel) claimStarsPanel->setActive(false);
}

void StarManager::AddStars(int stars) { startSequence(showStars(stars)); }

void StarManager::AddStars_3x(int stars, int /*index*/) { startSequence(showStars(stars)); }

Task StarManager::showStars(int stars) {
    if (gameSettings().vibrate) Haptics::lightImpact();
    for (int i = 0; i < stars; ++i) {
        // The length is checked again for each star because other awards can run during the waits
        // and extend the list. Every award starts from the first star, so overlapping awards
        // relaunch the same ones, and launch() lands a star still in flight.
        if (i >= static_cast<int>(starsList.size())) {
            if (!starPrefab || !starImageParent) co_return;
            GameObject& made = starPrefab(*starImageParent);
            starsList.emplace_back(made.getComponent<RewardStar>());
        }
        if (RewardStar* star = starsList[i].get()) star->launch();
        if (SoundController* sounds = SoundController::instance()) sounds->playStarEffects();
        co_await waitSeconds(starSpacingSeconds);
    }
}

void StarManager::updateStarText() {
    ++starCount;
    showOnCounter(starCount);
    ++starGot;
    ui::setText(starClaimText, std::to_string(starGot));
}

void StarManager::SaveStars() {
    starsBanked = starGot;
    AppManager::instance().addStars(starGot);
    if (gameTimeManager) gameTimeManager->CheckForUnlockPack();
    AdsManager::instance().showInterstitial(AdPlacements::OnGameOver);
}

void StarManager::WatchAdForExtraStars() {
    // The video may end after this manager is gone, so the callback holds a handle and looks the
    // manager up again instead of keeping a raw pointer.
    Handle<StarManager> self(this);
    VideoAd::play([self](bool earned) {
        if (StarManager* stars = self.get()) stars->onVideoAdPop(earned);
    });
}

void StarManager::onVideoAdPop(bool isGiveReward) {
    if (!isGiveReward) return;
    AppManager::instance().logAnalyticsEvents("RV_Stars", true);
    // With 12 stars collected this banks 60; starGot itself stays at 12.
    starsBanked = starGot * videoStarsFactor;
    AppManager::instance().addStars(starsBanked);
    if (gameTimeManager) gameTimeManager->CheckForUnlockPack();
    showOnCounter(starsBanked);
}

void StarManager::showOnCounter(int stars) {
    starsShown = stars;
    ui::setText(starText, std::to_string(stars));
}

void StarManager::setVideoBtnStatus() {
    if (videoBtn) videoBtn->setActive(AdsManager::instance().isRewardedVideoAvailable());
}

void StarManager::Clear() {
    if (!starImageParent) return;
    std::vector<RewardStar*> flying;
    // This searches the display's children, so it also reaches stars that are not in starsList,
    // whereas hideStars() walks that list alone.
    starImageParent->getComponentsInChildren(flying, true);
    for (RewardStar* star : flying) land(*star);
}

void StarManager::hideStars() {
    for (auto& star : starsList) {
        if (star) land(*star);
    }
}

}  // namespace q3d
