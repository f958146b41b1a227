#include "scenes/bot/PairBot.h"

#include <algorithm>
#include <vector>

#include "gameplay/DragController.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Camera.h"
#include "platform/input.h"
#include "scenes/bot/AutoplayBot.h"
#include "scenes/bot/BotHabits.h"

namespace q3d {
namespace {

std::optional<glm::vec2> screenOf(const Handle<GameObject>& place) {
    const Camera* cam = Camera::main();
    if (!cam || !place) return std::nullopt;
    const glm::vec3 p = cam->worldToScreenPoint(place->position());
    return glm::vec2(p.x, p.y);
}

bool inPlay(const Handle<Draggable>& d) { return d && d->gameObject().activeSelf() && d->enabled(); }

// Field objects in reach, with the point that reaches each.
struct Reach {
    Handle<Draggable> object;
    glm::vec2 point;
};

std::vector<Reach> reachable(const SpawnObjectsManager& spawner, const MatchManager& platform) {
    std::vector<Reach> out;
    for (const DraggableList* list : {&spawner.activeDraggablesA, &spawner.activeDraggablesB}) {
        for (const Handle<Draggable>& d : *list) {
            if (!inPlay(d) || d == platform.match1 || d == platform.match2) continue;
            if (auto p = AutoplayBot::reachablePoint(*d)) out.push_back({d, *p});
        }
    }
    return out;
}

// The object to uncover: a copy of `kind`'s kind out of reach when one is given, else the
// first object out of reach; none when everything is in reach.
const Draggable* buried(const SpawnObjectsManager& spawner, const MatchManager& platform,
                        const std::vector<Reach>& inReach, const Draggable* kind) {
    const Draggable* first = nullptr;
    for (const DraggableList* list : {&spawner.activeDraggablesA, &spawner.activeDraggablesB}) {
        for (const Handle<Draggable>& d : *list) {
            if (!inPlay(d) || d == platform.match1 || d == platform.match2) continue;
            if (std::any_of(inReach.begin(), inReach.end(), [&](const Reach& r) { return r.object == d; }))
                continue;
            if (kind && d->matchName == kind->matchName) return d.get();
            if (!first) first = d.get();
        }
    }
    return first;
}

// The corners of the area objects are spawned in, where a moved object is out of the way.
std::vector<glm::vec3> cornersOf(const SpawnObjectsManager& spawner) {
    const DragController* dc = spawner.dragController.get();
    if (!dc || !dc->leftWall || !dc->rightWall || !dc->bottomWall || !dc->topWall) return {glm::vec3(0.0f)};
    const auto w = static_cast<float>(dc->wallWidth);
    const float left = dc->leftWall->position().x + 2.0f * w, right = dc->rightWall->position().x - 2.0f * w;
    const float near = dc->bottomWall->position().z + 4.0f * w, far = dc->topWall->position().z - 2.0f * w;
    return {{left, 0.0f, near}, {right, 0.0f, near}, {left, 0.0f, far}, {right, 0.0f, far}};
}

}  // namespace

std::optional<PairBot::Drag> PairBot::choose(const MatchManager& platform,
                                             const SpawnObjectsManager& spawner) {
    if (platform.mergeRunning()) return std::nullopt;  // the platform is busy
    if (platform.match2 && platform.match1) return std::nullopt;
    const auto place1 = screenOf(platform.position1);
    const auto place2 = screenOf(platform.position2);
    if (!place1 || !place2) return std::nullopt;
    const std::vector<Reach> inReach = reachable(spawner, platform);
    if (inReach.empty()) return std::nullopt;
    const auto twinOf = [&](const Draggable& d) {
        return std::find_if(inReach.begin(), inReach.end(), [&](const Reach& r) {
            return r.object.get() != &d && r.object->matchName == d.matchName;
        });
    };
    // An object that slid onto the platform by itself waits in place two and the platform
    // tests nothing until a first one comes: bring its twin, or anything, which a wrong
    // pair then pushes off.
    if (const Draggable* waiting = platform.match2.get()) {
        const auto twin = twinOf(*waiting);
        return Drag{twin != inReach.end() ? twin->object : inReach.front().object,
                    twin != inReach.end() ? twin->point : inReach.front().point, *place1};
    }
    if (const Draggable* held = platform.match1.get()) {
        if (const auto twin = twinOf(*held); twin != inReach.end())
            return Drag{twin->object, twin->point, *place2};
    } else {
        // A kind whose two copies are both in reach first.
        for (const Reach& r : inReach) {
            if (twinOf(*r.object) != inReach.end()) return Drag{r.object, r.point, *place1};
        }
    }
    // Nothing to pair: uncover what is wanted (the held object's twin, else any buried
    // object) by moving the object in reach nearest to it into the farthest corner.
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Draggable* wanted = buried(spawner, platform, inReach, platform.match1.get());
    const glm::vec3 at = wanted ? wanted->gameObject().position() : glm::vec3(0.0f);
    const auto flatDistance = [&](const glm::vec3& p) {
        return glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    };
    const Reach& r = *std::min_element(inReach.begin(), inReach.end(), [&](const Reach& a, const Reach& b) {
        return flatDistance(a.object->gameObject().position()) <
               flatDistance(b.object->gameObject().position());
    });
    glm::vec3 corner = at;
    float farthest = -1.0f;
    for (const glm::vec3& c : cornersOf(spawner)) {
        if (flatDistance(c) > farthest) {
            farthest = flatDistance(c);
            corner = c;
        }
    }
    const glm::vec3 to = cam->worldToScreenPoint(corner);
    return Drag{r.object, r.point, glm::vec2(to.x, to.y)};
}

std::optional<PairBot::Drag> PairBot::slip(const MatchManager& platform, const SpawnObjectsManager& spawner,
                                           BotHabits& habits) {
    if (platform.match2 || platform.mergeRunning()) return std::nullopt;
    const auto place = screenOf(platform.match1 ? platform.position2 : platform.position1);
    if (!place) return std::nullopt;
    const std::vector<Reach> inReach = reachable(spawner, platform);
    if (inReach.empty()) return std::nullopt;
    const Reach& r = inReach[habits.pick(inReach.size())];
    return Drag{r.object, r.point, *place};
}

bool PairBot::step(const MatchManager& platform, const SpawnObjectsManager& spawner, bool mayStart,
                   double now, BotHabits& habits) {
    // Game time is a sum of frame times: a phase of whole frames must end on the same frame
    // at any hour of play.
    const double elapsed = now - phaseStart_ + 1e-6;
    switch (phase_) {
        case Phase::Idle: {
            if (!mayStart) return false;
            std::optional<Drag> next = choose(platform, spawner);
            if (!next) return false;
            if (habits.slips()) {
                if (auto wrong = slip(platform, spawner, habits)) next = wrong;
            }
            drag_ = *next;
            Input::touchDown(finger_, drag_.from);
            phase_ = Phase::Pressing;
            phaseStart_ = now;
            return true;
        }
        case Phase::Pressing:
            // A short still press first, so a physics step sees the finger on the object.
            if (elapsed >= pressSeconds) {
                phase_ = Phase::Moving;
                phaseStart_ = now;
            }
            return false;
        case Phase::Moving: {
            const auto f = static_cast<float>(std::min(1.0, elapsed / moveSeconds));
            Input::touchMove(finger_, glm::mix(drag_.from, drag_.to, f));
            if (f >= 1.0f) {
                phase_ = Phase::Resting;  // a still finger drops the object without a throw
                phaseStart_ = now;
            }
            return false;
        }
        case Phase::Resting:
            if (elapsed >= restSeconds) {
                Input::touchUp(finger_, drag_.to);
                phase_ = Phase::Settling;
                phaseStart_ = now;
            }
            return false;
        case Phase::Settling:
            if (elapsed >= settleSeconds) phase_ = Phase::Idle;
            return false;
    }
    return false;
}

void PairBot::cancel() {
    if (phase_ == Phase::Pressing || phase_ == Phase::Moving || phase_ == Phase::Resting)
        Input::touchUp(finger_, drag_.to);
    phase_ = Phase::Idle;
}

}  // namespace q3d
