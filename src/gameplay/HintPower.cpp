/*
 * Spends one hint on a tap, or opens the buy dialog when none is left. Outside pair mode the work
 * goes to GameCore as a sequence. In pair mode useHint_2x only starts moves toward the platform's
 * two places, and MatchManager takes, judges and merges what arrives there. The button goes off
 * once a hint is under way; in pair mode MatchManager turns it on again after a completed merge or
 * a rejected pair.
 */
#include "gameplay/HintPower.h"

#include <exception>

#include "app/AppManager.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/UITextManager.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/PlayerState.h"

namespace q3d {

void HintPower::ClickHintButton() {
    if (playerState().userProfile.hints <= 0) {
        if (GameTimeManager* clock = GameTimeManager::instance.get()) clock->stopMainTimer = true;
        if (hintsPanel) hintsPanel->setActive(true);
    } else if (gameSettings().gamePlayMode != GamePlayMode::MATCH_2X) {
        try {
            // Goes off before the sequence starts, so a second tap cannot start another one over
            // it. If a call below throws, onHintUsed is not reached.
            if (hintButton) hintButton->interactable = false;
            if (GameCore* core = gameCore.get()) core->startSequence(core->applyHint());
            AppManager::instance().onHintUsed(1);
        } catch (const std::exception& e) {
            // The button stays off until the next placement cycle turns it on again.
            log::error(e.what());
        }
    } else if (useHint_2x()) {
        if (hintButton) hintButton->interactable = false;
        AppManager::instance().onHintUsed(1);
    }
    UITextManager::updateTextUIIfPresent();
}

bool HintPower::useHint_2x() {
    const MatchManager* platform = matchManager.get();
    SpawnObjectsManager* spawner = spawnObjectsManager.get();
    if (!platform || !spawner || !platform->position1 || !platform->position2) return false;
    TweenManager& tweens = engine().tweens();
    DraggableList& listA = spawner->activeDraggablesA;
    DraggableList& listB = spawner->activeDraggablesB;
    if (!platform->match1 && !platform->match2) {
        if (listA.empty()) return false;
        // The lists hold the two copies of each kind at the same positions.
        const auto a = static_cast<std::size_t>(gameRandom().range(0, static_cast<int>(listA.size())));
        // The index is used unchecked, so the draw must exclude its upper bound: 6 entries may
        // give 0 to 5.
        if (listA[a]) tweens.moveTo(listA[a]->gameObject(), platform->position1->position(), hintMoveSeconds);
        // Ends 0.35 s after the tap against 0.25 s for the first copy, so the two do not land
        // together.
        if (a < listB.size() && listB[a])
            tweens.moveTo(listB[a]->gameObject(), platform->position2->position(), hintMoveSeconds)
                .delay(secondCopyDelay);
        return true;
    }
    // Past this point exactly one object is held, in place one, so the twin's target is place two.
    if (!platform->match1 || platform->match2) return false;
    const Draggable& held = *platform->match1;
    // The held object may be from either list, so both are searched and the object itself is
    // skipped.
    for (const auto& [list, prefix] : {std::pair{&listA, "finished "}, std::pair{&listB, "finished"}}) {
        for (const Handle<Draggable>& d : *list) {
            if (!d || d == &held || d->matchName != held.matchName) continue;
            tweens.moveTo(d->gameObject(), platform->position2->position(), hintMoveSeconds);
            log::debug(std::string(prefix) + d->gameObject().name());
        }
    }
    return true;
}

}  // namespace q3d
