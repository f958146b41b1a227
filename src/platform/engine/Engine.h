#pragma once
// The runtime: registered scenes, the loaded scene and the persistent one, the frame loop
// with its 50 Hz fixed step, deferred destruction, timed sequences, tweens and the
// application notices (pause, focus, quit, low memory). One per process.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Event.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SequenceRunner.h"
#include "platform/engine/TweenManager.h"

namespace q3d {

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
  public:
    static Engine& instance();

    // Scenes.
    void registerScene(const std::string& name, SceneBuilder build);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Loads at the end of the current frame (or at once when no frame is running).
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    const std::string& pendingScene() const { return pendingScene_; }

    // Objects.
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    void dontDestroyOnLoad(GameObject& o);
    bool survivesSceneLoads(const GameObject& o) const;
    void destroy(GameObject* o, float delaySeconds = 0.0f);
    void destroy(Component* c);
    // First active (or any) object with this name, in the loaded then the persistent scene.
    GameObject* find(const std::string& nameOrPath, bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        std::vector<T*> all = findObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // In scene order: the loaded scene's objects, then the persistent ones, each in the
    // order they were made, and an object's components in the order they were added.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<Found<T>> found;
        ComponentRegistry::instance().forEach<T>([&](T& t) {
            const Component& c = asComponent(t);
            const GameObject& o = c.gameObject();
            if (c.isDestroying() || o.isDestroying() || (!includeInactive && !o.activeInHierarchy())) return;
            const Scene* s = o.scene();
            if (s != active_.get() && s != persistent_.get()) return;
            found.push_back({&t, s == persistent_.get(), o.serial(), c.serial()});
        });
        std::sort(found.begin(), found.end(), [](const Found<T>& a, const Found<T>& b) {
            return std::tie(a.persistent, a.object, a.component) <
                   std::tie(b.persistent, b.object, b.component);
        });
        std::vector<T*> out;
        out.reserve(found.size());
        for (const Found<T>& f : found) out.push_back(f.item);
        return out;
    }

    // Time.
    FrameTime& time() { return time_; }
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }

    // Runs one frame of realSeconds of wall time.
    void frame(double realSeconds);
    bool inFrame() const { return inFrame_; }
    // Where the last frame's wall time went (frame statistics only).
    const FrameProfile& lastFrameProfile() const { return profile_; }

    // Application notices, sent to every active component.
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    void notifyLowMemory();
    void requestQuit();  // the loop ends after the current frame; onApplicationQuit runs
    bool quitRequested() const { return quitRequested_; }
    void finishQuit();  // sends onApplicationQuit once

    SequenceRunner& sequences() { return sequences_; }
    TweenManager& tweens() { return tweens_; }

    // Platform hooks. frameStart: input and HTTP answers; physicsStep: after every fixed
    // update; render: after late update; frameEnd: with the frame's real seconds (the
    // virtual clock advances here); sceneUnloaded: the old scene is gone and the new one
    // not yet built; sceneLoaded: with the new scene.
    Event<> frameStart;
    Event<double> physicsStep;
    Event<> render;
    Event<double> frameEnd;
    Event<> sceneUnloaded;
    Event<Scene&> sceneLoaded;
    Event<> beforeSceneUnload;

    // Tears everything down (tests and shutdown): scenes, sequences, tweens, hooks stay.
    void reset();

  private:
    Engine();
    template <class T>
    struct Found {
        T* item;
        bool persistent;
        std::uint64_t object;
        std::uint64_t component;
    };
    template <class T>
    static const Component& asComponent(const T& t) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return t;
        } else {
            return dynamic_cast<const Component&>(t);
        }
    }
    friend class Component;

    void registerEnabled(Component& c);
    // The steps of a frame a component may leave to Component's empty ones.
    enum Phase : std::uint8_t { FixedUpdatePhase = 1, UpdatePhase = 2, LateUpdatePhase = 4 };
    // Called by those empty steps: the component being stepped has nothing to do in this
    // phase, so later frames pass it by.
    void skipPhase(Phase phase);
    template <class Fn>
    void forEachEnabled(std::uint8_t phase, Fn fn);
    void runStarts();
    void processDestroys();
    void destroyNow(GameObject& o);
    void markDestroying(GameObject& o);
    void unloadScene(std::unique_ptr<Scene>& scene);
    void broadcast(const std::function<void(Component&)>& fn);

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingScene_;
    struct Listed {
        Handle<Component> component;
        std::uint8_t idle = 0;  // the phases it leaves empty
    };
    std::vector<Listed> enabled_;
    static constexpr std::size_t kNotVisiting = ~std::size_t{0};
    std::size_t visiting_ = kNotVisiting;  // the place in enabled_ of the component being stepped
    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    FrameTime time_;
    double fixedAccumulator_ = 0.0;
    FrameProfile profile_;
    SequenceRunner sequences_;
    TweenManager tweens_;
    bool inFrame_ = false;
    bool startsPending_ = false;  // a component not yet started was enabled since the last runStarts
    bool quitRequested_ = false;
    bool quitSent_ = false;
};

inline Engine& engine() { return Engine::instance(); }

}  // namespace q3d
