#pragma once
// Behaviour attached to a game object. The engine calls the hooks in this order:
// awake (when the object is first active) -> onEnable -> start (before the first update)
// -> fixedUpdate (every 50 Hz physics step) / update / lateUpdate (every frame)
// -> onDisable -> onDestroy. Timed sequences started by a component stop when it is
// disabled or destroyed.
#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Task.h"

namespace q3d {

class GameObject;
class Engine;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    // Starts a timed sequence owned by this component; it runs to its first wait at once.
    // Does nothing (returns an empty id) when the component is not active and enabled.
    SequenceId startSequence(Task task);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // Empty here, and a component that keeps them so is passed by in later frames.
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onLowMemory() {}

    // Its class's dense id (-1 when added without naming its class) and its creation order.
    int componentTypeId() const { return typeId_; }
    std::uint64_t serial() const { return serial_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;

    void runEnable();
    void runDisable();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable did not yet
    bool destroying_ = false;
    bool listed_ = false;  // in the engine's list of enabled components
    int typeId_ = -1;
    int registryIndex_ = -1;  // place in the registry's list of its class
    std::uint64_t serial_;
};

}  // namespace q3d
