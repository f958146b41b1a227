#pragma once
// 3D physics: rigid bodies, colliders, trigger volumes, layers and ray casts. The world is
// stepped at the engine's fixed 50 Hz step (Engine::physicsStep), after every component's
// fixedUpdate. Components may be configured after addComponent: the world (re)builds what
// changed at the next step or query.
//
// Transforms: a dynamic body writes its pose back to its object after each step. A body that
// is kinematic or frozen on every axis follows its object's transform instead (tweens and
// scripts move it and it pushes others aside). Moving a dynamic body's object by hand
// teleports the body there. Scale changes of the object rescale its collision shape.
//
// Every collider belongs to the object it is attached to; a Rigidbody uses the non-trigger
// colliders of its own object (several become one compound). Colliders without a Rigidbody
// are static (floor, walls).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"

namespace q3d {

class Collider;
class Rigidbody;
class GameObject;

// ---- Layers -----------------------------------------------------------------------------
// An object's layer is GameObject::layer() (0..31). A mask holds one bit per layer.
using LayerMask = std::uint32_t;

namespace Layers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;  // skipped by the pointer handlers' ray
constexpr int UI = 5;
constexpr LayerMask All = 0xFFFFFFFFu;
constexpr LayerMask None = 0u;
constexpr LayerMask bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr LayerMask mask(std::initializer_list<int> layers) {
    LayerMask m = 0;
    for (int l : layers) m |= bit(l);
    return m;
}
}  // namespace Layers

// ---- Collision shapes --------------------------------------------------------------------
// A plain description of a shape in its object's local space (before the object's scale).
struct CollisionShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, Compound, Plane };
    struct Part;

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};    // Box
    float radius = 0.5f;            // Sphere, Capsule
    float height = 2.0f;            // Capsule: total height along local y, caps included
    std::vector<glm::vec3> points;  // ConvexHull: the points whose hull is the shape
    std::vector<Part> parts;        // Compound
    float planeHeight = 0.0f;       // Plane: the solid half-space below local y = planeHeight

    static CollisionShape box(const glm::vec3& halfExtents);
    static CollisionShape sphere(float radius);
    static CollisionShape capsule(float radius, float height);
    static CollisionShape convexHull(std::vector<glm::vec3> points);
    static CollisionShape compound(std::vector<Part> parts);
    // A floor without edges, for static colliders only (never in a compound): a body resting
    // on it costs a fraction of what it costs on a box.
    static CollisionShape plane(float height);
};

struct CollisionShape::Part {
    CollisionShape shape;  // any kind but Compound
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// ---- Collider ----------------------------------------------------------------------------
class Collider : public Component {
  public:
    Collider() = default;
    explicit Collider(CollisionShape shape, bool isTrigger = false);

    const CollisionShape& shape() const { return shape_; }
    void setShape(CollisionShape shape);
    // Offset of the shape from the object's origin, in local space (before scale).
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);
    // A trigger reports overlaps (TriggerHandler) and never blocks anything.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    // Surface: friction, bounciness, and the rolling/spinning friction that stops round
    // shapes rolling forever.
    float friction = 0.6f;
    float restitution = 0.0f;
    float rollingFriction = 0.1f;
    float spinningFriction = 0.1f;

    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    CollisionShape shape_;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
};

// ---- Rigidbody ---------------------------------------------------------------------------
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

enum class ForceMode {
    Force,           // newtons, applied over the step (mass matters)
    Acceleration,    // units/s², applied over the step (mass ignored)
    Impulse,         // an instant change of momentum (mass matters)
    VelocityChange,  // an instant change of velocity (mass ignored)
};

class Rigidbody : public Component {
  public:
    Rigidbody() = default;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // A kinematic body is moved only by its transform and pushes dynamic bodies aside.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    // Linear and angular damping (0 = none).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    // Frozen axes do not move or turn, even when the body is hit. Frozen on every axis the
    // body follows its transform; clearing the constraints hands it back to the simulation.
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    void freezeAll() { setConstraints(RigidbodyConstraints::FreezeAll); }
    void releaseConstraints() { setConstraints(RigidbodyConstraints::None); }
    bool followsTransform() const {
        return isKinematic_ || hasAll(constraints_, RigidbodyConstraints::FreezeAll);
    }

    // World units per second; angular velocity in radians per second about world axes.
    // While the object is inactive there is no body: reads give zero, writes are ignored.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Recomputes the inertia tensor from the current shape, scale and mass.
    void resetInertiaTensor();
    // Teleports the body (and its object) this instant.
    void movePosition(const glm::vec3& worldPosition);
    void moveRotation(const glm::quat& worldRotation);
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    void settingsChanged();  // hands the settings to the built body, if any
    void followObject();     // the body jumps to where the object is now
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

// ---- Trigger reports ---------------------------------------------------------------------
// A mixin for components. When a trigger collider and a collider with a Rigidbody overlap,
// every active, enabled TriggerHandler component of both objects is told, after the step:
// enter in the first step of the overlap, stay in every later step, exit in the first step
// without it (or when either collider leaves the world: disabled, deactivated, destroyed).
// `other` is the collider of the other object; it is valid only during the call.
class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
};

// ---- Queries and world settings ----------------------------------------------------------
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid until the end of the frame
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

namespace Physics {
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Nearest hit along the ray on a layer in `mask`. Triggers are skipped unless hitTriggers.
// Sees the transforms as they are now (moved objects are synced first).
bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, LayerMask mask = Layers::All,
             bool hitTriggers = false);
// A ray from the main camera through a screen point (pixels, origin bottom left) of
// unlimited length. False when there is no main camera or nothing is hit.
bool raycastFromScreen(const glm::vec2& screenPoint, RaycastHit& hit, LayerMask mask = Layers::All);

glm::vec3 gravity();
void setGravity(const glm::vec3& g);  // default (0, -9.81, 0); bodies without gravity keep none
// Whether colliders on two layers collide (both ways). Ray casts are not affected.
void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool layerCollisionIgnored(int layerA, int layerB);

// Puts the bodies of colliders added or switched on since the last step or query into the
// world now, where they are, rather than at the next step or query.
void addPendingBodies();
// Runs one step now (the engine's physics step calls this; benchmarks and tools may too).
void simulate(double seconds);
// Number of bodies and colliders in the world (diagnostics).
std::size_t colliderCount();
}  // namespace Physics

}  // namespace q3d
