/*
 * Spends the boosters chosen before the level, each marked by a preference that holds 1 until its
 * sequence has run. Extra time starts from start() and adds its seconds to the clock after a short
 * animation. The magnet catches objects from the spawner's lists kind by kind, lets them fly to
 * its anchors, then hides them, strikes them off those lists and asks for the win check. A second
 * sequence, running beside the magnet's, gives touch back after a fixed time.
 */
#include "gameplay/BoosterHandler.h"

#include <algorithm>
#include <string>

#include "app/AppManager.h"
#include "gameplay/DragController.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/triple/EconomyLinks.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/PreferenceKeys.h"
#include "storage/UIGlobals.h"

namespace q3d {

void BoosterHandler::start() {
    // Any value but 1 means the booster was not chosen, and the clock is left alone.
    if (prefs().getInt(UIGlobals::extraTimeKey) == 1) startSequence(extraTimeSequence());
}

Task BoosterHandler::extraTimeSequence() {
    if (extraTimeAnimation) {
        extraTimeAnimation->setActive(true);
        engine().tweens().punchScale(*extraTimeAnimation, glm::vec3(0.3f), 0.6f);
    }
    co_await waitSeconds(2.0);
    if (GameTimeManager* clock = gameTimeManager.get()) clock->timer += static_cast<float>(extraTime);
    prefs().setInt(UIGlobals::extraTimeKey, 0);
    AppManager::instance().onTimeExtUsed(1);
    if (extraTimeAnimation) extraTimeAnimation->setActive(false);
}

Task BoosterHandler::unblockAfter(double seconds) {
    co_await waitSeconds(seconds);
    if (DragController* drag = dragController.get()) drag->isTouchEnable = true;
    if (blockScreen) blockScreen->setActive(false);
}

void BoosterHandler::catchObject(Draggable& object, const Handle<GameObject>& anchor,
                                 std::vector<Handle<Draggable>>& caught) {
    if (Rigidbody* body = object.body()) body->setUseGravity(false);
    object.freeze();
    GameObject& o = object.gameObject();
    if (anchor) engine().tweens().moveTo(o, anchor->position(), 0.25f);
    if (magnetAnimation) {
        // The parent has to be noted before setParent replaces it, since release() looks it up
        // here to hang the object back.
        formerParents_.emplace_back(&o, o.parent());
        o.setParent(magnetAnimation.get(), /*worldPositionStays=*/true);
    }
    caught.emplace_back(&object);
}

void BoosterHandler::release(std::vector<Handle<Draggable>>& caught, std::vector<Handle<Draggable>>& active,
                             const char* logPrefix) {
    for (const Handle<Draggable>& d : caught) {
        Draggable* object = d.get();
        if (!object) continue;
        GameObject& o = object->gameObject();
        o.setActive(false);
        for (const auto& [child, parent] : formerParents_) {
            if (child.get() == &o) o.setParent(parent.get(), /*worldPositionStays=*/true);
        }
        // Erasing waits until the catching loop is over: done inside it, the lists would shift and
        // index i would skip kinds.
        std::erase(active, d);
        log::debug(std::string(logPrefix) + o.name());
    }
}

Task BoosterHandler::ActivateMagnet() {
    if (prefs().getInt(UIGlobals::magnetKey) != 1) co_return;
    SpawnObjectsManager* spawner = spawnObjectsManager.get();
    if (!spawner) co_return;
    startSequence(unblockAfter(blockSeconds));
    if (DragController* drag = dragController.get()) drag->isTouchEnable = false;
    if (blockScreen) blockScreen->setActive(true);
    if (magnetAnimation) magnetAnimation->setActive(true);
    co_await waitSeconds(0.5);

    // Each mode other than MATCH_2X counts as triple and uses list C too.
    const bool triple = gameSettings().gamePlayMode != GamePlayMode::MATCH_2X;
    const std::size_t kinds = kindsToCatch(*spawner, triple);
    for (std::size_t i = 0; i < kinds; ++i) {
        if (Draggable* a = spawner->activeDraggablesA[i].get()) catchObject(*a, magnetleft, magnetListA);
        if (Draggable* b = spawner->activeDraggablesB[i].get()) catchObject(*b, magnetright, magnetListB);
        if (triple) {
            if (Draggable* c = spawner->activeDraggablesC[i].get()) catchObject(*c, magnetleft, magnetListC);
        }
        co_await waitSeconds(0.25);
    }

    co_await waitSeconds(0.5);
    release(magnetListA, spawner->activeDraggablesA, "magnet A ");
    release(magnetListB, spawner->activeDraggablesB, "magnet B ");
    release(magnetListC, spawner->activeDraggablesC, "magnet C ");
    if (magnetAnimation) magnetAnimation->setActive(false);

    prefs().setInt(UIGlobals::magnetKey, 0);
    AppManager::instance().onMagnetUsed(1);
    // Whatever removes objects outside a merge must ask for the win, or a board it empties
    // is never reported won.
    links::winIfCleared(spawner, multiplier.get(), gameTimeManager.get());
}

// The shortest list sets the limit, so one index is valid in each list used. With magnetNumber 10,
// lists of 12, 12 and 11 give 10; 10 kinds give 9, 1 gives 0, and an empty list gives 0. A
// negative magnetNumber is raised to 0 first, as the cast would turn it into a huge count.
std::size_t BoosterHandler::kindsToCatch(const SpawnObjectsManager& spawner, bool triple) const {
    std::size_t kinds = std::min(spawner.activeDraggablesA.size(), spawner.activeDraggablesB.size());
    if (triple) kinds = std::min(kinds, spawner.activeDraggablesC.size());
    // On a level with no more kinds than the magnet takes it leaves one kind to play, so the
    // booster helps with the level instead of finishing it before the player has moved.
    const auto most = static_cast<std::size_t>(std::max(magnetNumber, 0));
    return kinds > most ? most : (kinds > 0 ? kinds - 1 : 0);
}

}  // namespace q3d
