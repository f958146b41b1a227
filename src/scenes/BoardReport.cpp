/*
 * Watches the spawner's drop counter on each update, waits for the dropped objects to come to rest
 * or for the time limit, then measures the board and writes one JSON line. A new spawner or a
 * changed counter restarts the wait. Measuring is done in screen space, with both the objects and
 * the tray floor projected through the main camera.
 */
#include "scenes/BoardReport.h"

#include <algorithm>
#include <limits>

#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/physics.h"
#include "scenes/TrayFit.h"
#include "storage/GameSettings.h"

namespace q3d {
namespace {

template <class Fn>
void forEachDropped(const SpawnObjectsManager& spawner, Fn fn) {
    for (const DraggableList* list :
         {&spawner.activeDraggablesA, &spawner.activeDraggablesB, &spawner.activeDraggablesC}) {
        for (const Handle<Draggable>& d : *list) {
            if (d && d->gameObject().activeInHierarchy()) fn(*d);
        }
    }
}

// An object without a body does not hold up the wait, and a board with no active objects counts as
// settled.
bool settled(const SpawnObjectsManager& spawner) {
    bool still = true;
    forEachDropped(spawner, [&](const Draggable& d) {
        const Rigidbody* body = d.body();
        if (body && !body->isSleeping()) still = false;
    });
    return still;
}

// The box starts inside out, so the first projected corner sets both its ends. All four corners
// are projected because the camera's view decides which of them are outermost on screen.
ScreenBox seenFloor(const Camera& cam, const DropArea& a) {
    ScreenBox box{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const float x : {a.minX, a.maxX}) {
        for (const float z : {a.minZ, a.maxZ}) {
            const glm::vec2 p(cam.worldToScreenPoint({x, 0.0f, z}));
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
    }
    return box;
}

}  // namespace

BoardFigures measureBoard(const SpawnObjectsManager& spawner, const TrayFit& tray) {
    BoardFigures f;
    const Camera* cam = Camera::main();
    if (!cam) return f;
    const ScreenBox free = tray.freeRect();
    ScreenBox centres{glm::vec2(std::numeric_limits<float>::max()),
                      glm::vec2(std::numeric_limits<float>::lowest())};
    forEachDropped(spawner, [&](const Draggable& d) {
        ++f.objects;
        if (!free.contains(projectedBounds(d.gameObject()))) ++f.outside;
        const glm::vec2 c(cam->worldToScreenPoint(d.gameObject().position()));
        centres.min = glm::min(centres.min, c);
        centres.max = glm::max(centres.max, c);
    });
    const ScreenBox floor = seenFloor(*cam, spawner.floorBetweenWalls());
    // The centres' box is clipped to the floor's, so objects beyond the floor cannot push the
    // share above 1. Centres over 100..300 by 50..150 on a floor seen as 0..400 by 0..200 cover
    // 20000 of 80000, a spread of 0.25.
    const ScreenBox covered{glm::max(centres.min, floor.min), glm::min(centres.max, floor.max)};
    if (floor.area() > 0.0f) f.spread = covered.area() / floor.area();
    return f;
}

void BoardReport::update() {
    const GameTimeManager* clock = GameTimeManager::instance.get();
    SpawnObjectsManager* spawner = clock ? clock->spawnObjectsManager.get() : nullptr;
    if (!spawner) {
        pending_ = false;
        return;
    }
    const double now = engine().time().time;
    // The spawner is compared as well as the counter, since a new one may show the same count as
    // the last. A count of 0 leaves nothing pending.
    if (spawner != spawner_.get() || spawner->drops != drops_) {
        spawner_ = Handle<SpawnObjectsManager>(spawner);
        drops_ = spawner->drops;
        pending_ = drops_ > 0;
        droppedAt_ = now;
    }
    if (!pending_) return;
    // A body needs half a second at rest before it sleeps: earlier, "all asleep" means not yet stepped.
    if (now - droppedAt_ < 0.5 || (!settled(*spawner) && now - droppedAt_ < kSettleLimitSeconds)) return;
    // Cleared before the tray is looked up, so a drop without a tray is given up, not retried on
    // each update, and waiting() stops holding the bot.
    pending_ = false;
    const TrayFit* tray = engine().findObjectOfType<TrayFit>();
    if (!tray) return;
    const BoardFigures f = measureBoard(*spawner, *tray);
    const int level = clock->levelManager ? clock->levelManager->currentLevel : 0;
    std::fprintf(
        out_, "{\"level\":%d,\"mode\":%d,\"size\":\"%dx%d\",\"objects\":%d,\"outside\":%d,\"spread\":%.3f}\n",
        level, gameSettings().gamePlayMode, screen().width, screen().height, f.objects, f.outside,
        static_cast<double>(f.spread));
    // Flushed after each line so that finished reports are not left in the buffer if the run ends
    // abruptly.
    std::fflush(out_);
}

}  // namespace q3d
