/*
 * Fills a level with objects and tells when they are all cleared. spawn() picks and shuffles the
 * kinds, puts the newest unlocked kind in front, then places one copy of each chosen kind from two
 * catalogue lists, or three in triple mode. Catalogue objects are activated and reset here, not
 * created per level, except where entry() makes a missing one on first use. The active lists track
 * what is in play, while CheckWin() reads the catalogue objects' own active flags.
 */
#include "gameplay/SpawnObjectsManager.h"

#include <algorithm>

#include "app/LevelKinds.h"
#include "gameplay/BoosterHandler.h"
#include "gameplay/DragController.h"
#include "gameplay/MatchManager.h"
#include "gameplay/triple/EconomyLinks.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"
#include "storage/UIGlobals.h"

namespace q3d {

// Positions below startRange keep their kinds: with five kinds and startRange 2, k = 4 draws from
// 2 to 3, k = 3 draws 2, and k = 2 and 1 stay put. startRange must not be negative, as it can
// become an index.
void SpawnObjectsManager::shuffle(std::vector<int>& list, int startRange) {
    for (int k = static_cast<int>(list.size()) - 1; k >= 1; --k) {
        // With startRange >= k the range is empty; the draw then stays at k (no swap).
        const int j = startRange < k ? gameRandom().range(startRange, k) : k;
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k)]);
    }
}

void SpawnObjectsManager::SpawnObjects_3x() { spawn(true); }

void SpawnObjectsManager::SpawnObjects_2x() {
    if (matchManager) matchManager->clearHeld();
    spawn(false);
}

void SpawnObjectsManager::spawn(bool triple) {
    if (!globals().gameLevel) {
        log::error("Spawn without a level");
        return;
    }
    // Must come before the shuffle and the positions, which draw from this same generator; adding
    // or reordering draws changes the layout.
    gameRandom().startLevel(globals().gameSettings.gamePlayMode, globals().gameLevel->levelNo);
    objIndexList = getCurrentLevelObjectsIndex();
    shuffle(objIndexList, globals().gameLevel->startRange);
    const int newest = globals().lastUnlockedObj;
    if (newest > 0) {
        // Triple mode adds a kind in front, so with objCount 5 the newest and the first four
        // shuffled kinds spawn. Pair mode overwrites the first kind and keeps the list's length.
        if (triple) {
            objIndexList.insert(objIndexList.begin(), newest);
        } else if (!objIndexList.empty()) {
            objIndexList[0] = newest;
        }
    }
    activeDraggablesA.clear();
    activeDraggablesB.clear();
    activeDraggablesC.clear();
    // Caps the count at the list's length, so a level asking for more kinds than it has does not
    // read past the end.
    const int count = std::min<int>(globals().gameLevel->objCount, static_cast<int>(objIndexList.size()));
    const auto spawnList = [&](DraggableList& catalogue, DraggableList& list, DraggableList& active) {
        // Missing entries are made before the copy below; made later, they would be absent from
        // `list`, and the loop would log them as errors.
        for (int i = 0; i < count; ++i) entry(catalogue, objIndexList[static_cast<std::size_t>(i)]);
        list = catalogue;
        for (int i = 0; i < count; ++i) {
            const int kind = objIndexList[static_cast<std::size_t>(i)];
            if (kind < 0 || kind >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(kind)]) {
                log::error("Level kind outside the catalogue: " + std::to_string(kind));
                continue;
            }
            spawnOne(*list[static_cast<std::size_t>(kind)], active);
        }
    };
    spawnList(draggablesA, unlockedA, activeDraggablesA);
    spawnList(draggablesB, unlockedB, activeDraggablesB);
    if (triple) spawnList(draggablesC, unlockedC, activeDraggablesC);

    if (prefs().getInt(UIGlobals::magnetKey) == 1) links::startMagnet(boosterHandler.get());
    if (triple) links::checkAndShowTutorial(objIndexList);
    startSequence(hideStarterWallAfter(1.5));
}

void SpawnObjectsManager::spawnOne(Draggable& object, DraggableList& active) {
    GameObject& o = object.gameObject();
    o.setActive(true);
    object.setEnabled(true);
    Rigidbody* rb = object.body();
    if (rb) rb->releaseConstraints();
    // Scale, constraints and motion are reset because the same object can return from earlier
    // play.
    o.setLocalScale(object.originalScale);
    o.setPosition(glm::vec3(0.0f));
    if (rb) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        rb->resetInertiaTensor();
    }
    // Height comes from the spawner itself; x and z stay 0 unless all four walls are set.
    glm::vec3 p(0.0f, gameObject().position().y, 0.0f);
    if (DragController* dc = dragController.get();
        dc && dc->leftWall && dc->rightWall && dc->bottomWall && dc->topWall) {
        const float w = static_cast<float>(dc->wallWidth);
        // Insets keep objects off the walls, with four widths at the bottom. For walls at x -5 and
        // 5, z -8 and 8 and a width of 1, x runs from -4 to 4 and z from -4 to 7.
        p.x = gameRandom().range(dc->leftWall->position().x + w, dc->rightWall->position().x - w);
        p.z = gameRandom().range(dc->bottomWall->position().z + 4.0f * w, dc->topWall->position().z - w);
    }
    o.setPosition(p);
    active.emplace_back(&object);
}

Task SpawnObjectsManager::hideStarterWallAfter(double seconds) {
    co_await waitSeconds(seconds);
    if (starterWall) starterWall->setActive(false);
}

bool SpawnObjectsManager::CheckWin() {
    // Any mode other than MATCH_2X counts as triple; in pair mode list C is not looked at.
    const bool triple = globals().gameSettings.gamePlayMode != GamePlayMode::MATCH_2X;
    for (const DraggableList* list : {&draggablesA, &draggablesB, &draggablesC}) {
        if (list == &draggablesC && !triple) break;
        for (const Handle<Draggable>& d : *list) {
            // Tests the object's own flag, so hiding a parent does not count as a win. Empty
            // handles count as cleared, and so do empty lists.
            if (d && d->gameObject().activeSelf()) return false;
        }
    }
    log::debug("winner");
    return true;
}

Draggable* SpawnObjectsManager::entry(DraggableList& list, int kind) {
    if (kind < 0 || kind >= static_cast<int>(list.size())) return nullptr;
    Handle<Draggable>& slot = list[static_cast<std::size_t>(kind)];
    // A handle never set differs from one whose object is gone: only the first is made.
    if (slot == Handle<Draggable>() && makeEntry) slot = makeEntry(kind);
    return slot.get();
}

void SpawnObjectsManager::removeActive(const Draggable* object) {
    for (DraggableList* list : {&activeDraggablesA, &activeDraggablesB, &activeDraggablesC}) {
        // Passing null would remove the handles whose object is gone.
        std::erase_if(*list, [object](const Handle<Draggable>& d) { return d.get() == object; });
    }
}

int SpawnObjectsManager::getTestObjects(int noOfModels) {
    objIndexList.clear();
    for (int i = 0; i < catalogueSize(); ++i) objIndexList.push_back(i);
    // Writes into the shared level data, so spawn() sees the new count.
    if (globals().gameLevel) globals().gameLevel->objCount = noOfModels;
    return noOfModels;
}

int SpawnObjectsManager::getReqObjects(const std::vector<int>& objsIndex) {
    objIndexList = objsIndex;
    const int count = static_cast<int>(objsIndex.size());
    if (globals().gameLevel) globals().gameLevel->objCount = count;
    return count;
}

}  // namespace q3d
