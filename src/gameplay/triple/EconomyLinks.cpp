/*
 * Passes calls on to the economy and tutorial components after testing the pointer, or the static
 * instance for the tutorial, so callers need no checks of their own. Most functions forward a
 * single call and keep no state. The win check, the star claim and the booster check combine
 * several steps, and the last of these still acts when its component is absent.
 */
#include "gameplay/triple/EconomyLinks.h"

#include "gameplay/BoosterHandler.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/ContinueManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LifeHelper.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "gameplay/TutorialManager_3x.h"
#include "platform/engine/Engine.h"

namespace q3d::links {

void startMagnet(BoosterHandler* handler) {
    // ActivateMagnet only supplies the sequence; startSequence on the same handler is what sets it
    // going.
    if (handler) handler->startSequence(handler->ActivateMagnet());
}

void checkAndShowTutorial(const std::vector<int>& objIndexList) {
    if (TutorialManager_3x::instance) TutorialManager_3x::instance->checkAndShowTutorial(objIndexList);
}

void stopTutorial() {
    if (TutorialManager_3x::instance) TutorialManager_3x::instance->stopTutorial();
}

void startTutorial(const std::vector<Handle<Draggable>>& placed) {
    if (TutorialManager_3x::instance) TutorialManager_3x::instance->startTutorial(placed);
}

void addStars3x(StarManager* stars, int count, int index) {
    if (stars) stars->AddStars_3x(count, index);
}

// Without a multiplier, 1 leaves a product unchanged.
int multiplierValue(const MultiplierBehavior* multiplier) { return multiplier ? multiplier->multiplier : 1; }

void multiplierSetTimer(MultiplierBehavior* multiplier) {
    if (multiplier) multiplier->SetTimer();
}

void multiplierStop(MultiplierBehavior* multiplier) {
    if (multiplier) multiplier->stopTimer();
}

bool winIfCleared(SpawnObjectsManager* spawner, MultiplierBehavior* multiplier, GameTimeManager* clock) {
    // With no spawner, or a level not yet cleared, the multiplier and clock are left running.
    if (!spawner || !spawner->CheckWin()) return false;
    multiplierStop(multiplier);
    // A missing clock skips the report, but the caller still learns of the win.
    if (clock) clock->Win();
    return true;
}

void openStarClaim(StarManager* stars) {
    if (!stars) return;
    // The panel is optional by itself: without it the button status and the clearing still run.
    if (stars->claimStarsPanel) stars->claimStarsPanel->setActive(true);
    stars->setVideoBtnStatus();
    stars->Clear();
}

void hideStarClaim(StarManager* stars) {
    if (stars && stars->claimStarsPanel) stars->claimStarsPanel->setActive(false);
}

void hideFlyingStars(StarManager* stars) {
    if (stars) stars->Clear();
}

void refreshContinueOffer(ContinueManager* offer) {
    if (offer) offer->showContinueScreen();
}

void refreshLives(LifeHelper* lives) {
    if (lives) lives->RefreshUI();
}

void unselectAndCheckForBooster(BoosterManager* boosters) {
    // Unselect is static, so the choices are cleared even without a manager; the level scene is
    // then loaded directly, with no booster check.
    BoosterManager::Unselect();
    if (boosters) {
        boosters->CheckForBooster();
    } else {
        engine().loadScene("NewGameMode");
    }
}

}  // namespace q3d::links
