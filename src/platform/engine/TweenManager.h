#pragma once
// Tweens: properties of game objects moved over time with eases, delays, loops and
// completion actions. A tween holds a handle to its target and ends quietly when the
// target is destroyed. Advanced once per frame by the engine (after update).
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/Object.h"

namespace q3d {

class GameObject;
class TweenManager;
using TweenId = std::uint64_t;

enum class LoopType { Restart, Yoyo };

// Fluent settings of one tween; safe to keep: every call looks the tween up by id.
class TweenRef {
  public:
    TweenRef() = default;
    TweenRef(TweenManager* m, TweenId id) : manager_(m), id_(id) {}
    TweenId id() const { return id_; }
    TweenRef& ease(Ease e);
    TweenRef& overshoot(float amount);  // back ease overshoot / elastic amplitude
    TweenRef& period(float period);     // elastic period
    TweenRef& delay(float seconds);
    TweenRef& loops(int count, LoopType type = LoopType::Restart);  // -1 = endless
    TweenRef& ignoreTimeScale(bool on = true);
    TweenRef& onComplete(std::function<void()> fn);
    TweenRef& onUpdate(std::function<void(float progress)> fn);
    bool alive() const;

  private:
    TweenManager* manager_ = nullptr;
    TweenId id_ = 0;
};

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Absolute and relative transforms. Rotations are Euler angles in degrees; rotateBy adds
    // to the current angles, so a full turn of 360 is possible.
    TweenRef moveTo(GameObject& o, const glm::vec3& worldTarget, float seconds);
    TweenRef moveLocal(GameObject& o, const glm::vec3& localTarget, float seconds);
    TweenRef moveBy(GameObject& o, const glm::vec3& offset, float seconds);
    TweenRef scaleTo(GameObject& o, const glm::vec3& target, float seconds);
    TweenRef scaleBy(GameObject& o, const glm::vec3& factor, float seconds);
    TweenRef rotateTo(GameObject& o, const glm::vec3& localEulerTarget, float seconds);
    TweenRef rotateBy(GameObject& o, const glm::vec3& eulerDelta, float seconds);
    TweenRef rotateWorldTo(GameObject& o, const glm::vec3& worldEulerTarget, float seconds);
    TweenRef punchScale(GameObject& o, const glm::vec3& amount, float seconds);
    TweenRef punchPosition(GameObject& o, const glm::vec3& amount, float seconds);
    TweenRef shakePosition(GameObject& o, const glm::vec3& strength, float seconds);
    // Plain values (colour, alpha, fill amount, numbers shown on screen): the setter gets
    // the interpolated value every frame. The target only bounds the tween's life.
    TweenRef value(GameObject& target, float from, float to, float seconds, std::function<void(float)> set);
    TweenRef value(GameObject& target, const glm::vec4& from, const glm::vec4& to, float seconds,
                   std::function<void(const glm::vec4&)> set);
    // A wait with no property: its completion runs after the delay.
    TweenRef delayedCall(GameObject& target, float seconds, std::function<void()> fn);

    // Cancels the object's tweens. With runCompletions the properties jump to their ends
    // and the completion actions run; without, they stay where they are.
    void kill(const GameObject& o, bool runCompletions = false);
    void kill(TweenId id, bool runCompletion = false);
    void killAll();
    bool isTweening(const GameObject& o) const;
    std::size_t count() const;

    // Called by the engine once per frame.
    void advance(double deltaTime, double unscaledDeltaTime);

  private:
    friend class TweenRef;
    struct Tween;
    using Starter = std::function<std::function<void(float)>()>;  // captures start values
    TweenRef add(GameObject& target, float seconds, Ease ease, Starter start);
    Tween* find(TweenId id) const;
    void finish(Tween& t, bool runCompletion);
    void compact();

    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace q3d
