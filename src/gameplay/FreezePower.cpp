/*
 * Carries a time freeze from the button press to the thaw, with the clock, overlay and button
 * changed together at both ends.
 */
#include "gameplay/FreezePower.h"

#include "app/AppManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/UITextManager.h"
#include "storage/PlayerState.h"
#include "ui/SoundController.h"

namespace q3d {

// Copied once, so a later change to the player's freeze length does not reach this component.
void FreezePower::start() { freezeTime = static_cast<float>(playerState().timeFreezeSecs); }

void FreezePower::ClickfreezeButton() {
    GameTimeManager* clock = GameTimeManager::instance.get();
    if (playerState().userProfile.timeFreeze <= 0) {
        if (clock) clock->stopMainTimer = true;
        if (freezePanel) freezePanel->setActive(true);
        return;
    }
    if (freezeImage) freezeImage->setActive(true);
    if (icyClock) icyClock->setActive(true);
    if (SoundController* sounds = SoundController::instance()) sounds->playTimeFreezeEffects();
    // The use is reported only when the freeze ends, so until then a second press could still pass
    // the stock check above and start an overlapping sequence.
    if (freezeButton) freezeButton->interactable = false;
    if (clock) clock->stopClock = true;
    startSequence(freezeSequence());
}

Task FreezePower::freezeSequence() {
    co_await waitSeconds(freezeTime);
    if (freezeImage) freezeImage->setActive(false);
    if (icyClock) icyClock->setActive(false);
    // Looked up again, since the clock may have gone during the wait.
    if (GameTimeManager* clock = GameTimeManager::instance.get()) clock->stopClock = false;
    if (freezeButton) freezeButton->interactable = true;
    AppManager::instance().onTimeFreezeUsed(1);
    UITextManager::updateTextUIIfPresent();
}

}  // namespace q3d
