#pragma once
// A named object in a scene: activation, a transform with parent and children, and the
// components that give it behaviour. Scenes own objects, objects own components.
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Object.h"

namespace q3d {

// Scene.h includes this header, so a forward declaration avoids an include cycle.
class Scene;

class GameObject : public Object {
  public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        posed();
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    Scene* scene() const { return scene_; }
    std::uint64_t serial() const { return serial_; }  // creation order
    // Counts every change to any object's transform, parent or layer: a reader that kept the
    // count knows nothing moved since when it is unchanged.
    static std::uint64_t poseEdits() { return poseEdits_; }
    // The count as it was when this object's world pose or layer last changed: by its own
    // edit or by one of its parents'.
    std::uint64_t lastPoseEdit() const {
        std::uint64_t last = poseStamp_;
        for (const GameObject* p = parent_; p; p = p->parent_) last = std::max(last, p->poseStamp_);
        return last;
    }

    // Activation. Turning an object on or off runs onEnable/onDisable on every component
    // whose object changes its in-hierarchy state.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }

    // Local transform.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        posed();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        posed();
    }
    glm::vec3 localEulerAngles() const;              // degrees
    void setLocalEulerAngles(const glm::vec3& deg);  // degrees, applied z, x, y as a game engine does
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        posed();
    }

    // World transform.
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& deg);
    glm::vec3 lossyScale() const;
    // Local +z is forward, +y up and +x right. Scale plays no part, so the vectors keep unit
    // length.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    void rotate(const glm::vec3& eulerDeg);  // relative to self

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // A null parent makes this a root. With worldPositionStays, rotation and scale are carried
    // over as well as position; without it the local values stay and the world pose may jump. A
    // parent that is this object or one of its descendants is ignored without notice.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // "a/b/c" path below this object (inactive children included).
    GameObject* find(const std::string& path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();

    // Components.
    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        // Enable callbacks can run inside attach, before the caller receives the reference, so
        // anything they need must come through the constructor arguments.
        attach(std::move(c), componentType::idOf<T>());
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // Components are kept in the order they were added, so the earliest match wins.
        for (auto& c : components_) {
            if (c->isDestroying()) continue;
            if (T* t = componentAs<T>(c.get(), c->componentTypeId())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->isDestroying()) continue;
            if (T* t = componentAs<T>(c.get(), c->componentTypeId())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends its whole branch, since nothing below it can be active in the
        // hierarchy.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : children_) {
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        // Appends without clearing out, so results from several roots can be gathered in one
        // vector. An object's own matches come before those of its children.
        for (T* t : getComponents<T>()) out.push_back(t);
        for (GameObject* ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        // The search starts at this object itself and pays no heed to activation.
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    void posed() { poseStamp_ = ++poseEdits_; }
    void attach(std::unique_ptr<Component> c, int typeId);
    void propagateActivation(bool wasActive);
    void removeDestroyedComponents();

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    Scene* scene_;
    std::uint64_t serial_;
    static inline std::uint64_t poseEdits_ = 0;  // kept by a process reset: only its changes are read
    std::uint64_t poseStamp_ = 0;                // poseEdits_ at this object's own last edit
    // The object's own switch; it can be true while an inactive ancestor keeps the object off.
    bool activeSelf_ = true;
    // Lookups by name skip marked objects, which may still be listed among their parent's
    // children.
    bool destroying_ = false;
    glm::vec3 localPosition_{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    GameObject* parent_ = nullptr;
    // Non-owning, and mirrored by each child's parent_: both sides must change together. The order
    // is the sibling order.
    std::vector<GameObject*> children_;
    // Declared last and so destroyed first: component destructors run while the object's other
    // members still exist.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace q3d
