#pragma once
// A named set of game objects. The engine keeps one loaded scene plus a persistent scene
// for objects that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace q3d {

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // New objects start active; with a parent they join its hierarchy (world pose kept at
    // the origin of the parent, as a fresh child).
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);

    // First object with this name, or a "root/child" path. Inactive objects count only
    // when asked for.
    GameObject* find(const std::string& nameOrPath, bool includeInactive = false) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

  private:
    friend class Engine;
    friend class GameObject;

    std::unique_ptr<GameObject> take(GameObject* o);
    void adopt(std::unique_ptr<GameObject> o);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace q3d
