/*
 * Builds a floor and a top-down camera in the engine as soon as it is constructed, then lets a
 * test add bodies and triggers and run time forward. The floor's top is at y = 0, so a unit box
 * centred at y = 0.5 rests on it. Time moves only through advance() and steps(), which go to the
 * harness set to 1/50 s. TriggerLog can be added to an object to keep what its trigger callbacks
 * report.
 */
#pragma once
// A small walled-floor world seen by a top-down camera at (0, 20, 0), for physics tests.
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/physics.h"
#include "support/TestHarness.h"
#include "support/TopDownCamera.h"

namespace q3d::test {

// Separate layers for floor and bodies, so a layer mask can pick out one without the other.
constexpr int kFloorLayer = 9;
constexpr int kObjectLayer = 8;

struct PhysicsScene {
    Harness harness{1.0 / 50.0};
    GameObject* floor = nullptr;
    GameObject* camera = nullptr;

    PhysicsScene() {
        screen() = Screen{};
        // Gravity is global to the physics world, so the scene sets its own value instead of
        // relying on what was there.
        Physics::setGravity({0.0f, -9.81f, 0.0f});
        floor = &engine().createObject("Floor");
        floor->setLayer(kFloorLayer);
        floor->setPosition({0.0f, -0.5f, 0.0f});
        floor->addComponent<Collider>(CollisionShape::box({20.0f, 0.5f, 20.0f}));
        camera = &test::topDownCamera().gameObject();
    }

    // A unit box (or another shape) with a Rigidbody, on the object layer.
    GameObject& body(const std::string& name, const glm::vec3& at,
                     CollisionShape shape = CollisionShape::box(glm::vec3(0.5f))) {
        GameObject& o = engine().createObject(name);
        o.setLayer(kObjectLayer);
        o.setPosition(at);
        o.addComponent<Collider>(std::move(shape));
        o.addComponent<Rigidbody>();
        return o;
    }

    // Unlike body(), this adds no Rigidbody and leaves the layer as created, so it does not join
    // kObjectLayer.
    GameObject& trigger(const std::string& name, const glm::vec3& at, const glm::vec3& halfExtents) {
        GameObject& o = engine().createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(CollisionShape::box(halfExtents), /*isTrigger=*/true);
        return o;
    }

    // Inside this struct a plain engine() means this function, so the q3d:: is needed; without it
    // the call would recurse forever.
    static Engine& engine() { return q3d::engine(); }
    void advance(double seconds) { harness.advance(seconds); }
    void steps(int n) { harness.frames(n); }
};

// Records every trigger report its object gets, with the fixed step it came in.
struct TriggerLog : Component, TriggerHandler {
    struct Entry {
        std::string kind;
        std::string other;
        double at;
    };
    std::vector<Entry> entries;
    void add(const char* kind, Collider& other) {
        // The name is stored as a string, not the collider itself, so an entry stays readable
        // after the other object is destroyed.
        entries.push_back({kind, other.gameObject().name(), q3d::engine().time().fixedTime});
    }
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerStay(Collider& other) override { add("stay", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }
};

}  // namespace q3d::test
