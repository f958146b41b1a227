/*
 * Turns a component's enabled flag, while its object is active, into paired hook calls. runEnable
 * and runDisable are the gate: enabledCalled_ records that onEnable ran, so neither hook repeats
 * without the other in between. Timed sequences start only while that gate is open and are stopped
 * when it closes.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {
namespace {
std::uint64_t nextComponentSerial = 0;
}

Component::Component() : serial_(++nextComponentSerial) {}

Component::~Component() { ComponentRegistry::instance().remove(*this); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; no hook runs here.
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        runEnable();
    } else {
        runDisable();
    }
}

// An override that also calls this version is marked idle too and gets no further updates while it
// stays listed.
void Component::update() { Engine::instance().skipPhase(Engine::UpdatePhase); }
void Component::fixedUpdate() { Engine::instance().skipPhase(Engine::FixedUpdatePhase); }
void Component::lateUpdate() { Engine::instance().skipPhase(Engine::LateUpdatePhase); }

bool Component::isActiveAndEnabled() const {
    return enabledCalled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::runEnable() {
    if (!awoken_) {
        awoken_ = true;
        awake();
        // awake may have switched the object or this component off again
        if (destroying_ || !owner_->activeInHierarchy()) return;
    }
    if (!enabled_ || enabledCalled_) return;
    enabledCalled_ = true;
    Engine::instance().registerEnabled(*this);
    onEnable();
}

void Component::runDisable() {
    if (!enabledCalled_) return;
    // Cleared before the sequences stop and onDisable runs, so a startSequence made inside
    // onDisable is refused.
    enabledCalled_ = false;
    Engine::instance().sequences().stopOwnedBy(this);
    onDisable();
}

SequenceId Component::startSequence(Task task) {
    if (!isActiveAndEnabled()) return 0;
    Engine& e = Engine::instance();
    return e.sequences().start(*this, std::move(task), e.time());
}

void Component::stopSequence(SequenceId id) { Engine::instance().sequences().stop(id); }

void Component::stopAllSequences() { Engine::instance().sequences().stopOwnedBy(this); }

}  // namespace q3d
