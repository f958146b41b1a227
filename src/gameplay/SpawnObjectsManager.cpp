/*
 * Deals a level's objects onto the tray and tells when none is left in play. spawn() puts the
 * level's kinds in order, takes one copy of each from two or three catalogue lists, and passes
 * them as one deal to drop(), which draws a turn for each, measures the turned object and asks the
 * layout for positions. spawnOne() then activates each object and files it in its active list.
 * Catalogue objects are used again from spawn to spawn, so their physics state and pose are reset
 * there. CheckWin() counts the catalogue lists, not the active ones.
 */
#include "gameplay/SpawnObjectsManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "app/LevelKinds.h"
#include "gameplay/BoosterHandler.h"
#include "gameplay/DragController.h"
#include "gameplay/DropLayout.h"
#include "gameplay/MatchManager.h"
#include "gameplay/rules/LevelOutcome.h"
#include "gameplay/triple/EconomyLinks.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/GameSettings.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/UIGlobals.h"

namespace q3d {
namespace {

// Room around the widest object in a drop cell, and the height each object starts above what
// lies under it: close enough to settle at once, far enough not to start inside a neighbour.
constexpr float kDropCellMargin = 0.06f;
constexpr float kDropGap = 0.04f;

// A wall's half size along each axis, from its box collider and its scale.
glm::vec3 wallHalf(const GameObject& wall) {
    // The box extents are multiplied by the wall's own scale. A missing or non-box collider gives
    // zero thickness, so the floor then reaches to the wall's centre.
    const Collider* c = wall.getComponent<Collider>();
    if (!c || c->shape().kind != CollisionShape::Kind::Box) return glm::vec3(0.0f);
    return c->shape().halfExtents * wall.localScale();
}

// How far an object turned by `rotation` reaches across the floor and up and down from its centre.
DropSize dropSize(const Draggable& object, const glm::quat& rotation) {
    const Collider* c = object.gameObject().getComponent<Collider>();
    std::vector<glm::vec3> points;
    if (c && c->shape().kind == CollisionShape::Kind::ConvexHull) {
        points = c->shape().points;
    } else if (c && c->shape().kind == CollisionShape::Kind::Box) {
        const glm::vec3 h = c->shape().halfExtents;
        for (const float x : {-h.x, h.x})
            for (const float y : {-h.y, h.y})
                for (const float z : {-h.z, h.z}) points.emplace_back(x, y, z);
    } else {
        // Spheres, other shapes and objects with no collider are measured by four points, the last
        // two cases with a radius of 0.5. Unturned, at scale 1 and centred, these points give a
        // radius of 0.5 and a half height of 0.5.
        const float r = c && c->shape().kind == CollisionShape::Kind::Sphere ? c->shape().radius : 0.5f;
        points = {{r, r, 0.0f}, {-r, -r, 0.0f}, {0.0f, 0.0f, r}, {0.0f, 0.0f, -r}};
    }
    DropSize size{0.0f, 0.0f};
    for (const glm::vec3& p : points) {
        // The collider's centre is added before scaling and turning, so both sizes are measured
        // from the object's origin, which is the point spawnOne() places. An off-centre collider
        // therefore reports a larger size, not a shifted one.
        const glm::vec3 q = rotation * ((p + (c ? c->center() : glm::vec3(0.0f))) * object.originalScale);
        size.radius = std::max(size.radius, glm::length(glm::vec2(q.x, q.z)));
        size.halfHeight = std::max(size.halfHeight, std::abs(q.y));
    }
    return size;
}

}  // namespace

void SpawnObjectsManager::shuffle(std::vector<int>& list, int startRange) {
    // Entries before startRange keep their places, since both sides of a swap lie at or beyond it.
    // With five entries and startRange 2, k = 4 swaps with 2 or 3, k = 3 swaps with 2, and k = 2
    // and k = 1 change nothing.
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
    if (!levelRun().gameLevel) {
        log::error("Spawn without a level");
        return;
    }
    gameRandom().startLevel(gameSettings().gamePlayMode, levelRun().gameLevel->levelNo);
    objIndexList = getCurrentLevelObjectsIndex();
    shuffle(objIndexList, levelRun().gameLevel->startRange);
    const int newest = playerState().lastUnlockedObj;
    if (newest > 0) {
        // The newest kind goes first so that the count below cannot cut it off while objCount is
        // at least 1. Triple mode lengthens the list: five kinds become six, and with objCount 5
        // the last one is not dealt. Pair mode overwrites the first kind, so the length stays.
        if (triple) {
            objIndexList.insert(objIndexList.begin(), newest);
        } else if (!objIndexList.empty()) {
            objIndexList[0] = newest;
        }
    }
    activeDraggablesA.clear();
    activeDraggablesB.clear();
    activeDraggablesC.clear();
    const int count = std::min<int>(levelRun().gameLevel->objCount, static_cast<int>(objIndexList.size()));
    std::vector<Dealt> deal;
    const auto dealList = [&](DraggableList& catalogue, DraggableList& list, DraggableList& active) {
        // Entries must be made before the catalogue is copied on the next line; the copy would
        // otherwise hold empty handles for kinds made later, and they would be skipped as outside
        // the catalogue.
        for (int i = 0; i < count; ++i) entry(catalogue, objIndexList[static_cast<std::size_t>(i)]);
        list = catalogue;
        for (int i = 0; i < count; ++i) {
            const int kind = objIndexList[static_cast<std::size_t>(i)];
            // A bad kind is logged and skipped, so the deal can hold fewer objects than count for
            // each list.
            if (kind < 0 || kind >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(kind)]) {
                log::error("Level kind outside the catalogue: " + std::to_string(kind));
                continue;
            }
            deal.push_back({list[static_cast<std::size_t>(kind)].get(), &active});
        }
    };
    dealList(draggablesA, unlockedA, activeDraggablesA);
    dealList(draggablesB, unlockedB, activeDraggablesB);
    if (triple) dealList(draggablesC, unlockedC, activeDraggablesC);
    // The deal covers all the lists at once, so the layout can space every copy against the
    // others. Anything that poses objects for a tutorial has to come after this, because
    // spawnOne() overwrites pose and constraints.
    drop(deal);
    ++drops;

    if (prefs().getInt(UIGlobals::magnetKey) == 1) links::startMagnet(boosterHandler.get());
    if (triple) links::checkAndShowTutorial(objIndexList);
    startSequence(hideStarterWallAfter(1.5));
}

void SpawnObjectsManager::drop(const std::vector<Dealt>& deal) {
    // Each object turns about the vertical by its own draw, then starts where the layout puts
    // it: the sizes it reaches are those of its turned pose.
    std::vector<glm::quat> turns;
    std::vector<DropSize> sizes;
    float widest = 0.0f;
    for (const Dealt& d : deal) {
        // The yaw multiplies from the left, so it turns the already posed object about the world's
        // vertical axis and keeps its designed tilt. All yaws are drawn before the layout uses the
        // same generator; changing that order changes which draws each of them gets.
        const glm::quat rest = glm::quat(glm::radians(d.object->originalRotation));
        const float yaw = gameRandom().range(0.0f, 360.0f);
        turns.push_back(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * rest);
        sizes.push_back(dropSize(*d.object, turns.back()));
        widest = std::max(widest, sizes.back().radius);
    }
    // The cell is sized for the widest object: a largest radius of 0.5 gives 2 * 0.5 + 0.06 =
    // 1.06. Turns, sizes and positions share the deal's index, so the layout must return one
    // position per size.
    const std::vector<glm::vec3> at =
        dropPositions(floorBetweenWalls(), sizes, 2.0f * widest + kDropCellMargin, kDropGap, gameRandom());
    for (std::size_t i = 0; i < deal.size(); ++i) spawnOne(*deal[i].object, *deal[i].active, at[i], turns[i]);
}

void SpawnObjectsManager::spawnOne(Draggable& object, DraggableList& active, const glm::vec3& position,
                                   const glm::quat& rotation) {
    GameObject& o = object.gameObject();
    o.setActive(true);
    object.setEnabled(true);
    Rigidbody* rb = object.body();
    // An object may come back from an earlier use still constrained, scaled or moving. The
    // constraints are released here, and the velocities are zeroed after the new pose is set, so
    // that it starts from rest.
    if (rb) rb->releaseConstraints();
    o.setLocalScale(object.originalScale);
    o.setRotation(rotation);
    o.setPosition(position);
    if (rb) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        rb->resetInertiaTensor();
    }
    active.emplace_back(&object);
}

DropArea SpawnObjectsManager::floorBetweenWalls() const {
    const DragController* dc = dragController.get();
    // All four walls are needed; without one of them the result is a default DropArea.
    if (!dc || !dc->leftWall || !dc->rightWall || !dc->bottomWall || !dc->topWall) return {};
    DropArea a;
    // Low sides add the wall's half size and high sides subtract it, which gives the inner faces:
    // a left wall at x = -3 with half width 0.5 puts minX at -2.5.
    a.minX = dc->leftWall->position().x + wallHalf(*dc->leftWall).x;
    a.maxX = dc->rightWall->position().x - wallHalf(*dc->rightWall).x;
    a.minZ = dc->bottomWall->position().z + wallHalf(*dc->bottomWall).z;
    a.maxZ = dc->topWall->position().z - wallHalf(*dc->topWall).z;
    // The pair mode's toggle wall keeps the fresh pile off the platform.
    if (const GameObject* toggle = dc->toggleWall.get(); toggle && toggle->getComponent<Collider>())
        a.minZ = std::max(a.minZ, toggle->position().z + wallHalf(*toggle).z);
    return a;
}

Task SpawnObjectsManager::hideStarterWallAfter(double seconds) {
    co_await waitSeconds(seconds);
    if (starterWall) starterWall->setActive(false);
}

bool SpawnObjectsManager::CheckWin() {
    const bool triple = gameSettings().gamePlayMode != GamePlayMode::MATCH_2X;
    // An object still active is in play: on the board, or held in the bar or on the platform.
    std::size_t inPlay = 0;
    // List C stands last, so the break leaves it out in pair mode without skipping another list.
    // Catalogue slots that were never made count as not in play.
    for (const DraggableList* list : {&draggablesA, &draggablesB, &draggablesC}) {
        if (list == &draggablesC && !triple) break;
        inPlay += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(),
                          [](const Handle<Draggable>& d) { return d && d->gameObject().activeSelf(); }));
    }
    if (!rules::levelWon(inPlay)) return false;
    log::debug("winner");
    return true;
}

Draggable* SpawnObjectsManager::entry(DraggableList& list, int kind) {
    // The list is never grown here, so a catalogue filled through makeEntry must already have one
    // empty slot per kind.
    if (kind < 0 || kind >= static_cast<int>(list.size())) return nullptr;
    Handle<Draggable>& slot = list[static_cast<std::size_t>(kind)];
    // A handle never set differs from one whose object is gone: only the first is made.
    if (slot == Handle<Draggable>() && makeEntry) slot = makeEntry(kind);
    return slot.get();
}

void SpawnObjectsManager::removeActive(const Draggable* object) {
    for (DraggableList* list : {&activeDraggablesA, &activeDraggablesB, &activeDraggablesC}) {
        // Handles are compared by the object they resolve to, so a null argument would remove the
        // handles whose objects are gone. The catalogue lists keep their entries.
        std::erase_if(*list, [object](const Handle<Draggable>& d) { return d.get() == object; });
    }
}

int SpawnObjectsManager::getTestObjects(int noOfModels) {
    objIndexList.clear();
    for (int i = 0; i < catalogueSize(); ++i) objIndexList.push_back(i);
    // The requested number is stored even when it exceeds the catalogue; spawn() takes the smaller
    // of objCount and the list's length, so 10 asked of 8 kinds deals at most 8.
    if (writeLevelRun().gameLevel) writeLevelRun().gameLevel->objCount = noOfModels;
    return noOfModels;
}

int SpawnObjectsManager::getReqObjects(const std::vector<int>& objsIndex) {
    objIndexList = objsIndex;
    const int count = static_cast<int>(objsIndex.size());
    if (writeLevelRun().gameLevel) writeLevelRun().gameLevel->objCount = count;
    return count;
}

}  // namespace q3d
