/*
 * Runs the game one frame at a time and owns the scenes, the pending destroys and the list of
 * enabled components that a frame walks. Components enter that list through registerEnabled, are
 * stepped by index in each phase, and leave it only after the destroys at the frame's end or in
 * reset. Calls to loadScene and destroy made during a frame are queued, so hooks can make them
 * without pulling objects from under a running walk. loadSceneNow and reset tear objects down on
 * the spot.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {
namespace {
constexpr int kMaxFixedStepsPerFrame = 8;  // a long stall must not spiral into more steps

// Milliseconds on the monotonic clock, for the frame profile only.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Engine& Engine::instance() {
    static Engine e;
    static const ProcessResetJoin joined(ResetLayer::Running, "Engine", [] { e.reset(); });
    return e;
}

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void Engine::registerScene(const std::string& name, SceneBuilder build) {
    builders_[name] = std::move(build);
}

void Engine::loadScene(const std::string& name) {
    if (!inFrame_) {
        loadSceneNow(name);
        return;
    }
    // Only one name is kept, so the last request in a frame wins.
    pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::system("Scene '" + name + "' is not registered");
        return;
    }
    beforeSceneUnload.invoke();
    unloadScene(active_);
    // Every scene starts on a whole fixed step, whatever the frames before it left over.
    fixedAccumulator_ = 0.0;
    sceneUnloaded.invoke();
    // Set before the builder runs, so createObject without a parent already lands in the new
    // scene.
    active_ = std::make_unique<Scene>(name);
    SceneBuilder build = it->second;  // the builder may register scenes itself
    build(*active_);
    sceneLoaded.invoke(*active_);
}

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
    if (parent) return parent->scene()->createObject(name, parent);
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    return active_->createObject(name, nullptr);
}

// The whole tree moves, even when o is a deep child, so no parent link is left crossing two
// scenes.
void Engine::dontDestroyOnLoad(GameObject& o) {
    GameObject* root = &o;
    while (root->parent()) root = root->parent();
    if (root->scene() == persistent_.get()) return;
    Scene* from = root->scene();
    std::vector<GameObject*> subtree{root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (GameObject* c : subtree[i]->children()) subtree.push_back(c);
    }
    for (GameObject* g : subtree) {
        if (auto owned = from->take(g)) persistent_->adopt(std::move(owned));
    }
}

bool Engine::survivesSceneLoads(const GameObject& o) const { return o.scene() == persistent_.get(); }

void Engine::markDestroying(GameObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components_) c->destroying_ = true;
    for (GameObject* ch : o.children_) markDestroying(*ch);
}

void Engine::destroy(GameObject* o, float delaySeconds) {
    if (!o || o->destroying_) return;
    if (delaySeconds > 0.0f) {
        // Not marked as destroying yet: the object keeps running until its time comes, and an
        // immediate destroy can still overtake this one.
        destroys_.push_back({Handle<GameObject>(o), {}, time_.time + delaySeconds});
        return;
    }
    destroys_.push_back({Handle<GameObject>(o), {}, 0.0});
    // Marked at once, so the tree gets no more steps or notices this frame; the teardown itself
    // waits for processDestroys.
    markDestroying(*o);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    destroys_.push_back({{}, Handle<Component>(c), 0.0});
}

GameObject* Engine::find(const std::string& nameOrPath, bool includeInactive) const {
    if (active_) {
        if (GameObject* g = active_->find(nameOrPath, includeInactive)) return g;
    }
    return persistent_->find(nameOrPath, includeInactive);
}

void Engine::registerEnabled(Component& c) {
    if (!c.started_) startsPending_ = true;
    // A component switched off and on again keeps its one place in the list.
    if (c.listed_) return;
    c.listed_ = true;
    enabled_.push_back({&c});
}

// The count is fixed at the start, so components added to the list by fn wait for the next walk.
// Each entry is looked up afresh by index, since a push_back may move the list. The old visiting_
// is put back at the end for a walk nested inside another.
template <class Fn>
void Engine::forEachEnabled(std::uint8_t phase, Fn fn) {
    const std::size_t outer = visiting_;
    const std::size_t n = enabled_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (enabled_[i].idle & phase) continue;
        Component* c = enabled_[i].component.get();
        if (c && c->enabledCalled_ && !c->destroying_) {
            visiting_ = i;
            fn(*c);
        }
    }
    visiting_ = outer;
}

void Engine::skipPhase(Phase phase) {
    // Outside a walk visiting_ is the largest size_t and fails the test. Bits add up: a component
    // idle in fixedUpdate (1) and lateUpdate (4) holds 5, and 5 & 2 is 0, so update still reaches
    // it.
    if (visiting_ < enabled_.size()) enabled_[visiting_].idle |= phase;
}

void Engine::runStarts() {
    // Most frames enable nothing new: the walk over every component is skipped then.
    if (!startsPending_) return;
    // Cleared before the walk: a new component enabled inside a start sets it again and is started
    // next frame.
    startsPending_ = false;
    forEachEnabled(0, [](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.start();
        }
    });
}

void Engine::frame(double realSeconds) {
    const double frameStartMs = nowMs();
    profile_ = FrameProfile{};
    inFrame_ = true;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    const double clamped = std::min(realSeconds, time_.maximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    frameStart.invoke();
    runStarts();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // At a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The 1e-9
    // keeps rounding from pushing a step that is just due into the next frame.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += time_.fixedDeltaTime;
        forEachEnabled(FixedUpdatePhase, [](Component& c) {
            if (c.started_) c.fixedUpdate();
        });
        const double physicsStartMs = nowMs();
        physicsStep.invoke(time_.fixedDeltaTime);
        profile_.physicsMs += nowMs() - physicsStartMs;
        time_.inFixedStep = false;
        sequences_.resumeKind(WaitKind::FixedStep, time_);
    }
    // At the cap the remaining backlog is dropped, so a slow frame does not hand its debt to the
    // next one.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;

    forEachEnabled(UpdatePhase, [](Component& c) {
        if (c.started_) c.update();
    });
    sequences_.resumeFrameWaits(time_);
    tweens_.advance(time_.deltaTime, time_.unscaledDeltaTime);
    forEachEnabled(LateUpdatePhase, [](Component& c) {
        if (c.started_) c.lateUpdate();
    });
    if (const Scene* drawn = activeScene()) profile_.scene = drawn->name();
    const double renderStartMs = nowMs();
    render.invoke();
    profile_.renderMs = nowMs() - renderStartMs;
    sequences_.resumeKind(WaitKind::EndOfFrame, time_);

    processDestroys();
    // Runs after the destroys, so entries whose component has just gone drop out too. A
    // switched-off component loses its place only here, because erasing during a walk would shift
    // the indexes.
    std::erase_if(enabled_, [](const Listed& l) {
        Component* c = l.component.get();
        if (c && !c->enabledCalled_) c->listed_ = false;
        return !c || !c->listed_;
    });
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string next = std::exchange(pendingScene_, {});
        loadSceneNow(next);
    }
    // Whatever is neither physics nor render, including a scene load just above; the handlers of
    // frameEnd are not counted.
    profile_.updateMs = nowMs() - frameStartMs - profile_.physicsMs - profile_.renderMs;
    frameEnd.invoke(realSeconds);
}

void Engine::destroyNow(GameObject& o) {
    // Children go first, as their components may reach up to the parent while ending.
    std::vector<GameObject*> kids = o.children_;
    for (GameObject* ch : kids) destroyNow(*ch);
    for (auto& c : o.components_) {
        c->destroying_ = true;
        c->runDisable();
        // runDisable returns early for a component that is already off, so sequences are stopped
        // here as well.
        sequences_.stopOwnedBy(c.get());
        c->onDestroy();
    }
    o.destroying_ = true;
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
    if (Scene* s = o.scene_) s->take(&o).reset();
}

void Engine::processDestroys() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys_) {
        if (d.at > 0.0 && d.at > time_.time) {
            later.push_back(d);
        } else {
            due.push_back(d);
        }
    }
    // Put back before any hook runs: a destroy requested from onDestroy joins destroys_ and is
    // handled on the next pass.
    destroys_ = std::move(later);
    for (auto& d : due) {
        if (Component* c = d.component.get()) {
            c->runDisable();
            sequences_.stopOwnedBy(c);
            c->onDestroy();
            c->gameObject().removeDestroyedComponents();
        }
        if (GameObject* g = d.object.get()) destroyNow(*g);
    }
}

void Engine::unloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    std::vector<GameObject*> roots;
    // Roots are gathered first, as destroyNow removes objects from the list being read here.
    for (auto& o : scene->objects()) {
        if (!o->parent()) roots.push_back(o.get());
    }
    for (GameObject* r : roots) destroyNow(*r);
    scene.reset();
}

void Engine::broadcast(const std::function<void(Component&)>& fn) {
    // Phase 0 matches no idle bit, so components with empty updates still get the notice.
    forEachEnabled(0, [&](Component& c) { fn(c); });
}

void Engine::notifyPause(bool paused) {
    broadcast([paused](Component& c) { c.onApplicationPause(paused); });
}
void Engine::notifyFocus(bool focused) {
    broadcast([focused](Component& c) { c.onApplicationFocus(focused); });
}
void Engine::notifyLowMemory() {
    broadcast([](Component& c) { c.onLowMemory(); });
}
void Engine::requestQuit() { quitRequested_ = true; }

void Engine::finishQuit() {
    if (quitSent_) return;
    // Set before sending, so a handler that calls finishQuit again starts no second round.
    quitSent_ = true;
    broadcast([](Component& c) { c.onApplicationQuit(); });
}

void Engine::reset() {
    tweens_.killAll();
    unloadScene(active_);
    unloadScene(persistent_);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    sceneUnloaded.invoke();
    sequences_.stopAll();
    destroys_.clear();
    for (auto& l : enabled_) {
        // A component still alive here would otherwise be turned away by registerEnabled when it
        // is next enabled.
        if (Component* c = l.component.get()) c->listed_ = false;
    }
    enabled_.clear();
    pendingScene_.clear();
    time_ = FrameTime{};
    fixedAccumulator_ = 0.0;
    quitRequested_ = quitSent_ = false;
}

}  // namespace q3d
