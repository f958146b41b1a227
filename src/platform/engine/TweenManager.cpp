/*
 * Runs tweens: each is a record whose starter, called once, returns the function that writes the
 * property from then on. The builders all go through add, which only queues, so the TweenRef it
 * returns can still set ease, delay and loops before the first advance. advance moves time on,
 * eases the progress and applies it, while finish ends a tween early for kill. Ended tweens are
 * only marked dead; compact erases them once depth_ is back to zero, because callbacks may add or
 * kill tweens while the list is being walked.
 */
#include "platform/engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/engine/GameObject.h"

namespace q3d {

struct TweenManager::Tween {
    TweenId id = 0;
    Handle<GameObject> target;
    // Only compared, never dereferenced. Matches also test the handle, since a new object may get
    // the address of a destroyed one.
    const GameObject* targetPtr = nullptr;
    // All in seconds. elapsed counts within the current loop; delayElapsed runs once, before the
    // first loop.
    float duration = 0, delay = 0, elapsed = 0, delayElapsed = 0;
    Ease ease = Ease::Linear;
    EaseParams params;
    // Negative repeats without end; 0 plays once, just like 1.
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool started = false;
    bool dead = false;
    Starter start;
    // Empty until start has run, so it must not be called while started is false.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// These setters need a ref that came from a TweenManager. Once its tween has ended, find gives
// null and the call changes nothing, but chaining still works.
TweenRef& TweenRef::ease(Ease e) {
    if (auto* t = manager_->find(id_)) t->ease = e;
    return *this;
}
TweenRef& TweenRef::overshoot(float a) {
    if (auto* t = manager_->find(id_)) t->params.overshoot = a;
    return *this;
}
TweenRef& TweenRef::period(float p) {
    if (auto* t = manager_->find(id_)) t->params.period = p;
    return *this;
}
TweenRef& TweenRef::delay(float s) {
    if (auto* t = manager_->find(id_)) t->delay = s;
    return *this;
}
TweenRef& TweenRef::loops(int count, LoopType type) {
    if (auto* t = manager_->find(id_)) {
        t->loops = count;
        t->loopType = type;
    }
    return *this;
}
TweenRef& TweenRef::ignoreTimeScale(bool on) {
    if (auto* t = manager_->find(id_)) t->ignoreTimeScale = on;
    return *this;
}
TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    if (auto* t = manager_->find(id_)) t->onComplete = std::move(fn);
    return *this;
}
TweenRef& TweenRef::onUpdate(std::function<void(float)> fn) {
    if (auto* t = manager_->find(id_)) t->onUpdate = std::move(fn);
    return *this;
}
bool TweenRef::alive() const { return manager_ && manager_->find(id_) != nullptr; }

TweenRef TweenManager::add(GameObject& target, float seconds, Ease ease, Starter start) {
    auto t = std::make_unique<Tween>();
    // Ids begin at 1, so the 0 of a default TweenRef matches no tween.
    t->id = ++lastId_;
    t->target = Handle<GameObject>(&target);
    t->targetPtr = &target;
    t->duration = std::max(0.0f, seconds);
    t->ease = ease;
    t->start = std::move(start);
    tweens_.push_back(std::move(t));
    return TweenRef(this, lastId_);
}

TweenManager::Tween* TweenManager::find(TweenId id) const {
    for (auto& t : tweens_) {
        if (t->id == id && !t->dead) return t.get();
    }
    return nullptr;
}

namespace {
template <class V, class Get, class Set>
std::function<std::function<void(float)>()> lerpTrack(GameObject& o, V to, Get get, Set set) {
    Handle<GameObject> h(&o);
    return [h, to, get, set]() -> std::function<void(float)> {
        GameObject* obj = h.get();
        // The target can go away before the tween starts; a function that does nothing keeps apply
        // callable.
        if (!obj) return [](float) {};
        const V from = get(*obj);
        return [h, from, to, set](float e) {
            if (GameObject* g = h.get()) set(*g, from + (to - from) * e);
        };
    };
}
}  // namespace

TweenRef TweenManager::moveTo(GameObject& o, const glm::vec3& target, float s) {
    return add(o, s, Ease::Linear,
               lerpTrack(
                   o, target, [](GameObject& g) { return g.position(); },
                   [](GameObject& g, glm::vec3 v) { g.setPosition(v); }));
}

TweenRef TweenManager::moveLocal(GameObject& o, const glm::vec3& target, float s) {
    return add(o, s, Ease::Linear,
               lerpTrack(
                   o, target, [](GameObject& g) { return g.localPosition(); },
                   [](GameObject& g, glm::vec3 v) { g.setLocalPosition(v); }));
}

TweenRef TweenManager::moveBy(GameObject& o, const glm::vec3& offset, float s) {
    Handle<GameObject> h(&o);
    return add(o, s, Ease::Linear, [h, offset]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::vec3 from = g ? g->localPosition() : glm::vec3(0);
        return [h, from, offset](float e) {
            if (GameObject* obj = h.get()) obj->setLocalPosition(from + offset * e);
        };
    });
}

TweenRef TweenManager::scaleTo(GameObject& o, const glm::vec3& target, float s) {
    return add(o, s, Ease::Linear,
               lerpTrack(
                   o, target, [](GameObject& g) { return g.localScale(); },
                   [](GameObject& g, glm::vec3 v) { g.setLocalScale(v); }));
}

TweenRef TweenManager::scaleBy(GameObject& o, const glm::vec3& factor, float s) {
    Handle<GameObject> h(&o);
    return add(o, s, Ease::Linear, [h, factor]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::vec3 from = g ? g->localScale() : glm::vec3(1);
        return [h, from, factor](float e) {
            // The factor multiplies the captured scale: from 2 with factor 1.5 the end is 3, and e
            // = 0.5 gives 2.5.
            if (GameObject* obj = h.get()) obj->setLocalScale(from + (from * factor - from) * e);
        };
    });
}

// Each angle is blended on its own, so going from 350 to 10 turns back through 340 degrees instead
// of forward through 20.
TweenRef TweenManager::rotateTo(GameObject& o, const glm::vec3& target, float s) {
    return add(o, s, Ease::Linear,
               lerpTrack(
                   o, target, [](GameObject& g) { return g.localEulerAngles(); },
                   [](GameObject& g, glm::vec3 v) { g.setLocalEulerAngles(v); }));
}

TweenRef TweenManager::rotateWorldTo(GameObject& o, const glm::vec3& target, float s) {
    Handle<GameObject> h(&o);
    const glm::vec3 r = glm::radians(target);
    return add(o, s, Ease::Linear, [h, r]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::quat from = g ? g->rotation() : glm::quat(1, 0, 0, 0);
        const glm::quat to = glm::quat(glm::vec3(r.x, r.y, r.z));
        return [h, from, to](float e) {
            // slerp takes the shorter arc, so unlike rotateBy this cannot make a turn of more than
            // 180 degrees.
            if (GameObject* obj = h.get()) obj->setRotation(glm::slerp(from, to, e));
        };
    });
}

TweenRef TweenManager::rotateBy(GameObject& o, const glm::vec3& delta, float s) {
    Handle<GameObject> h(&o);
    return add(o, s, Ease::Linear, [h, delta]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::quat from = g ? g->localRotation() : glm::quat(1, 0, 0, 0);
        return [h, from, delta](float e) {
            GameObject* obj = h.get();
            if (!obj) return;
            // Built from angles, not a slerp, so turns of 360 degrees and more survive.
            obj->setLocalRotation(from);
            // Applied to the captured rotation each time, not to the last frame's, so steps do not
            // add up: at e = 0.5 a delta of 720 stands at 360.
            obj->rotate(delta * e);
        };
    });
}

TweenRef TweenManager::punchScale(GameObject& o, const glm::vec3& amount, float s) {
    Handle<GameObject> h(&o);
    // The offset follows the ease value directly, so replacing Punch through TweenRef::ease with
    // Linear would leave the scale at from + amount.
    return add(o, s, Ease::Punch, [h, amount]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::vec3 from = g ? g->localScale() : glm::vec3(1);
        return [h, from, amount](float e) {
            if (GameObject* obj = h.get()) obj->setLocalScale(from + amount * e);
        };
    });
}

TweenRef TweenManager::punchPosition(GameObject& o, const glm::vec3& amount, float s) {
    Handle<GameObject> h(&o);
    return add(o, s, Ease::Punch, [h, amount]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::vec3 from = g ? g->localPosition() : glm::vec3(0);
        return [h, from, amount](float e) {
            if (GameObject* obj = h.get()) obj->setLocalPosition(from + amount * e);
        };
    });
}

TweenRef TweenManager::shakePosition(GameObject& o, const glm::vec3& strength, float s) {
    Handle<GameObject> h(&o);
    return add(o, s, Ease::Shake, [h, strength]() -> std::function<void(float)> {
        GameObject* g = h.get();
        const glm::vec3 from = g ? g->localPosition() : glm::vec3(0);
        // A fixed seed: the same shake every time, whatever slot the object got.
        auto rng = std::make_shared<std::minstd_rand>(0x5eedu);
        // The generator is shared through a pointer because this lambda is const and may be
        // copied; each call must carry on the same random sequence.
        return [h, from, strength, rng](float envelope) {
            GameObject* obj = h.get();
            if (!obj) return;
            std::uniform_real_distribution<float> d(-1.0f, 1.0f);
            const glm::vec3 wobble(d(*rng), d(*rng), d(*rng));
            // Offsets are taken from the captured position, so the shake does not drift. With
            // strength 0.2 and envelope 0.5 an axis moves at most 0.1 either way.
            obj->setLocalPosition(from + wobble * strength * envelope);
        };
    });
}

TweenRef TweenManager::value(GameObject& target, float from, float to, float s,
                             std::function<void(float)> set) {
    return add(target, s, Ease::Linear, [from, to, set = std::move(set)]() -> std::function<void(float)> {
        return [from, to, set](float e) { set(from + (to - from) * e); };
    });
}

TweenRef TweenManager::value(GameObject& target, const glm::vec4& from, const glm::vec4& to, float s,
                             std::function<void(const glm::vec4&)> set) {
    return add(target, s, Ease::Linear, [from, to, set = std::move(set)]() -> std::function<void(float)> {
        return [from, to, set](float e) { set(from + (to - from) * e); };
    });
}

TweenRef TweenManager::delayedCall(GameObject& target, float seconds, std::function<void()> fn) {
    // With zero duration the tween completes in the first advance that gets past the delay, even
    // when the delay is 0; the call is not made from here.
    TweenRef r = add(target, 0.0f, Ease::Linear, []() -> std::function<void(float)> { return [](float) {}; });
    r.delay(seconds).onComplete(std::move(fn));
    return r;
}

void TweenManager::finish(Tween& t, bool runCompletion) {
    if (t.dead) return;
    if (runCompletion) {
        // A tween killed during its delay has not captured its start value yet, and relative
        // tweens need that to know their end.
        if (!t.started) {
            t.started = true;
            t.apply = t.start();
        }
        const bool returnsToStart = t.ease == Ease::Punch || t.ease == Ease::Shake;
        // An even number of yoyo loops ends where it began: 2 loops finish at 0, 3 at 1. Endless
        // ones jump to 1.
        const bool endsAtStart = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
        // The end value is passed directly, without applyEase.
        t.apply(returnsToStart || endsAtStart ? 0.0f : 1.0f);
    }
    // Marked before the completion runs, so a callback that kills this tween again returns at once
    // instead of completing it twice.
    t.dead = true;
    if (runCompletion && t.onComplete && t.target) {
        auto fn = std::move(t.onComplete);
        fn();
    }
}

void TweenManager::kill(const GameObject& o, bool runCompletions) {
    ++depth_;
    // The count is taken first, so tweens that a completion adds to the same object survive this
    // kill. Indexing is needed because adding can reallocate the vector.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens_[i]->targetPtr == &o && tweens_[i]->target) finish(*tweens_[i], runCompletions);
    }
    --depth_;
    compact();
}

void TweenManager::kill(TweenId id, bool runCompletion) {
    if (Tween* t = find(id)) {
        ++depth_;
        finish(*t, runCompletion);
        --depth_;
        compact();
    }
}

void TweenManager::killAll() {
    // Completions are dropped here. During a callback the tweens stay in the list, already dead,
    // until the outer walk ends.
    for (auto& t : tweens_) t->dead = true;
    compact();
}

bool TweenManager::isTweening(const GameObject& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return !t->dead && t->targetPtr == &o && t->target; });
}

std::size_t TweenManager::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead; }));
}

void TweenManager::advance(double deltaTime, double unscaledDeltaTime) {
    ++depth_;
    // Tweens added by callbacks during this pass wait for the next advance.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.dead) continue;
        // A destroyed target ends the tween without its completion.
        if (!t.target) {
            t.dead = true;
            continue;
        }
        float dt = static_cast<float>(t.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
        if (t.delayElapsed < t.delay) {
            t.delayElapsed += dt;
            if (t.delayElapsed < t.delay) continue;
            // For example, a delay of 0.5 with 0.48 elapsed and a step of 0.05 leaves 0.03 for the
            // motion.
            dt = t.delayElapsed - t.delay;  // the rest of this frame already counts
        }
        // Starting only after the delay means the start value is read now, so a delayed tween
        // continues from wherever earlier ones left the object.
        if (!t.started) {
            t.started = true;
            t.apply = t.start();
        }
        t.elapsed += dt;
        bool complete = false;
        // A zero duration counts as one finished loop per advance.
        if (t.duration <= 0.0f || t.elapsed >= t.duration) {
            ++t.loopsDone;
            if (t.loops < 0 || t.loopsDone < t.loops) {
                // Time past the end carries into the next loop: with a duration of 1, 1.05 becomes
                // 0.05, which keeps the rhythm steady.
                t.elapsed = t.duration > 0 ? std::fmod(t.elapsed, t.duration) : 0.0f;
            } else {
                t.elapsed = t.duration;
                complete = true;
            }
        }
        float p = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
        if (complete) p = 1.0f;
        // Odd yoyo loops run in reverse: in the second loop, a quarter of the way in, p is 0.75.
        // Mirroring before the ease makes the way back retrace the same curve.
        const bool backwards = t.loopType == LoopType::Yoyo && (t.loopsDone % 2 == 1) && !complete;
        const bool endBackwards = t.loopType == LoopType::Yoyo && complete && t.loopsDone % 2 == 0;
        if (backwards) p = 1.0f - p;
        // After an even number of loops the last pass ran backwards, so it must end at 0, not at
        // the 1 set above.
        if (endBackwards) p = 0.0f;
        t.apply(applyEase(t.ease, p, t.params));
        // Listeners get the progress before easing, already mirrored for yoyo.
        if (t.onUpdate) t.onUpdate(p);
        if (complete) {
            t.dead = true;
            // The target is tested again because apply or onUpdate may have destroyed it.
            if (t.onComplete && t.target) {
                auto fn = std::move(t.onComplete);
                fn();
            }
        }
    }
    --depth_;
    compact();
}

void TweenManager::compact() {
    // A nested kill must not erase here: the outer loop still holds references and a fixed count
    // into tweens_.
    if (depth_ > 0) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead; });
}

}  // namespace q3d
