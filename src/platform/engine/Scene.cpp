/*
 * Owns objects in one flat list, in the order they were added, whatever their depth in the
 * hierarchy. Searches walk that list and skip objects being destroyed. take and adopt move
 * ownership without moving the object in memory, so pointers and handles to it stay valid.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace q3d {

Scene::~Scene() {
    // Links are cut first, so no destructor follows a pointer into an object already gone.
    for (auto& o : objects_) {
        o->parent_ = nullptr;
        o->children_.clear();
    }
    objects_.clear();
}

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(name, this));
    GameObject& o = *objects_.back();
    // Passing false keeps the identity local pose, which puts the new object at its parent's
    // origin.
    if (parent) o.setParent(parent, false);
    return o;
}

GameObject* Scene::find(const std::string& nameOrPath, bool includeInactive) const {
    const auto slash = nameOrPath.find('/');
    const std::string head = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (o->isDestroying() || o->name() != head) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (slash == std::string::npos) return o.get();
        if (o->parent()) continue;  // a path starts at a root object
        GameObject* hit = o->find(nameOrPath.substr(slash + 1));
        // An inactive hit is passed over, and a later root of the same name may still match.
        if (hit && (includeInactive || hit->activeInHierarchy())) return hit;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_) {
        if (!o->parent() && !o->isDestroying()) out.push_back(o.get());
    }
    return out;
}

// Returns null if the object is not in this scene. Its links and scene_ are left as they were;
// adopt sets the new scene.
std::unique_ptr<GameObject> Scene::take(GameObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> o) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
}

}  // namespace q3d
