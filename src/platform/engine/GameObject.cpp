/*
 * Keeps objects in a tree of plain parent and child pointers, each with a local position, rotation
 * and scale. World values are worked out by walking up the parents on every call, and world
 * setters convert back to local ones. Pose changes call posed(), so readers can tell that
 * something moved. Turning an object on or off and moving it to another parent both end in
 * propagateActivation(), which compares the in-hierarchy state before and after.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/contract.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace q3d {

namespace {
std::uint64_t nextObjectSerial = 0;
}

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), serial_(++nextObjectSerial) {}

GameObject::~GameObject() {
    // The links don't own, so both directions are cut here. Children live on as roots with their
    // local values unchanged, which can shift their world pose, hence posed().
    if (parent_) std::erase(parent_->children_, this);
    for (GameObject* c : children_) {
        c->parent_ = nullptr;
        c->posed();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, since propagateActivation() needs the old state to compare
    // with.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    propagateActivation(was);
}

void GameObject::propagateActivation(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Components see the change before the children, as the hierarchy is walked top-down.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Indexing stays valid when a callback adds a component, where an iterator could dangle
        // after the vector grows.
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (now) {
            c->runEnable();
        } else {
            c->runDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i];
        if (!ch->activeSelf_) continue;  // its state does not change
        // A child that is on itself shares this object's in-hierarchy state, so the same old value
        // holds for it.
        ch->propagateActivation(wasActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> c, int typeId) {
    c->owner_ = this;
    ComponentRegistry::instance().add(*c, typeId);
    components_.push_back(std::move(c));
    Component* added = components_.back().get();
    // Runs last, so the component already has its owner and can be found through getComponent()
    // while it is being enabled.
    if (activeInHierarchy()) added->runEnable();
}

void GameObject::removeDestroyedComponents() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
}

glm::vec3 GameObject::localEulerAngles() const {
    float x, y, z;
    // Same axis order as setLocalEulerAngles(), so the result describes the same rotation, though
    // the numbers may differ: 270 degrees about y reads back as -90.
    glm::extractEulerAngleYXZ(glm::mat4_cast(localRotation_), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void GameObject::setLocalEulerAngles(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    localRotation_ = glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
    posed();
}

glm::mat4 GameObject::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation, then the parent: local (1, 0, 0) under
    // an unrotated parent at (10, 0, 0) with scale 2 lands at (12, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::vec3 GameObject::position() const {
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

void GameObject::setPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    posed();
}

glm::quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::setRotation(const glm::quat& q) {
    // Solves parent * local = q for local: with the parent at 30 degrees about y and q at 90,
    // local becomes 60.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    posed();
}

glm::vec3 GameObject::eulerAngles() const {
    float x, y, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation()), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void GameObject::setEulerAngles(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    setRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 GameObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 GameObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs a non-zero scale on every axis up the chain, or the matrix has no inverse.
glm::vec3 GameObject::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void GameObject::rotate(const glm::vec3& eulerDeg) {
    const glm::vec3 r = glm::radians(eulerDeg);
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding
    // errors from building up over repeated calls.
    localRotation_ = glm::normalize(localRotation_ * glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
    posed();
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    bool loops = false;
    for (const GameObject* p = parent; p && !loops; p = p->parent_) loops = p == this;
    // Release builds leave the hierarchy as it was.
    Q3D_ASSERT(!loops,
               "setParent: the new parent is this object or one of its children; the hierarchy would loop");
    if (loops) return;
    const bool was = activeInHierarchy();
    // World values must be read while the old parent is still linked; the setters below convert
    // them through the new one.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    posed();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes local 0.5; the floor avoids dividing by
        // a zero scale.
        localScale_ = ws / glm::max(ps, glm::vec3(1e-6f));
    }
    // Left until the links and pose are final, so the callbacks see the object in its new place.
    propagateActivation(was);
}

GameObject* GameObject::find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->destroying_ || c->name_ != head) continue;
        if (slash == std::string::npos) return c;
        // A miss below one match moves on to the next sibling of the same name.
        if (GameObject* hit = c->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the index counts places among the other siblings: of 4
    // children, index 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void GameObject::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0));
}

}  // namespace q3d
