/*
 * Reads the running level's managers to tell how it ended and to reduce its state to a short hash,
 * changing nothing in them. The state is first written out as one text, its parts in a fixed order
 * with separators between them, and that text is then hashed. A difference in any rounded part, or
 * in the order of the objects, changes the text.
 */
#include "scenes/replay/LevelOutcome.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gameplay/DragController.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "storage/LevelRun.h"

namespace q3d {
namespace {

// Each byte is mixed in before the multiplication, and the product wraps at 64 bits. The unsigned
// char keeps bytes above 127 from being sign-extended.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Rounds to a whole number, so 1.2346 gives "1235" and -0.0004 gives "0", with no negative zero in
// the text.
std::string millimetres(float metres) {
    return std::to_string(std::llround(static_cast<double>(metres) * 1000.0));
}

void addObject(std::string& out, const Draggable* d) {
    if (!d) {
        // An empty place still leaves a mark, so an object in the first place and the same one in
        // the second give different texts.
        out += "-;";
        return;
    }
    const glm::vec3 p = d->gameObject().position();
    out += d->matchName + "@" + millimetres(p.x) + "," + millimetres(p.y) + "," + millimetres(p.z) + ";";
}

}  // namespace

std::optional<std::string> levelOutcome() {
    const GameTimeManager* clock = GameTimeManager::instance.get();
    if (!clock) return std::nullopt;
    if (clock->continuePanel && clock->continuePanel->activeSelf())
        return clock->isOutOfBox_3x ? "out_of_moves" : "time_up";
    // The win stops the clock with nothing left on the field; the freeze booster stops it too,
    // but never with the field empty.
    if (clock->stopClock && levelRun().remaintingObjs <= 0) return "won";
    return std::nullopt;
}

std::string levelStateHash(const std::string& outcome) {
    std::string state = outcome + "|";
    if (const GameTimeManager* clock = GameTimeManager::instance.get()) {
        state += std::to_string(std::llround(static_cast<double>(clock->timer) * 1000.0)) + "|";
        if (const SpawnObjectsManager* spawner = clock->spawnObjectsManager.get()) {
            for (const DraggableList* list :
                 {&spawner->activeDraggablesA, &spawner->activeDraggablesB, &spawner->activeDraggablesC}) {
                for (const Handle<Draggable>& d : *list) {
                    if (d && d->gameObject().activeSelf()) addObject(state, d.get());
                }
                state += "|";
            }
        }
        if (const DragController* dc = clock->dragController.get(); dc && dc->matchManager) {
            addObject(state, dc->matchManager->match1.get());
            addObject(state, dc->matchManager->match2.get());
        }
    }
    state += "|";
    if (const GameCore* core = GameCore::instance.get()) {
        for (const Handle<Draggable>& d : core->placedModelList) state += (d ? d->matchName : "-") + ";";
    }
    state += "|";
    if (StarManager::instance) state += std::to_string(StarManager::instance->starGot);
    // Sixteen digits and the terminating zero; smaller values get leading zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(state)));
    return hex;
}

}  // namespace q3d
