/*
 * Casts rays into small scenes and checks which collider they meet, at what point, and how layers,
 * parents and object lifetime change the answer. Rays start either from a screen point seen
 * through the main camera or straight down from y = 20. The numbers rest on the scene's geometry:
 * the floor's top at y = 0, and unit boxes on it with their tops at y = 1. The last two tests
 * leave rays aside and check ignored layer pairs and the unloading of a scene.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/format.h"

namespace q3d::test {
namespace {

TEST(Raycast, ThroughAScreenPointHitsTheObjectUnderItWithATopDownCamera) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {3.0f, 0.5f, -2.0f});
    // The box is free to settle during these ten steps, so the checks below read its current
    // position instead of the starting one.
    s.advance(0.2);
    const glm::vec2 p(Camera::main()->worldToScreenPoint(box.position()));
    // A top-down camera shows world +x to the right and +z up on screen.
    EXPECT_GT(p.x, screen().width / 2.0f);
    // Screen y grows upwards, so z = -2 lands below the middle.
    EXPECT_LT(p.y, screen().height / 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycastFromScreen(p, hit));
    EXPECT_EQ(hit.gameObject(), &box);
    EXPECT_EQ(hit.rigidbody(), box.getComponent<Rigidbody>());
    // The ray through the box's centre meets its top face (y = 1) on the way there.
    const glm::vec3 eye(0.0f, 20.0f, 0.0f);
    // From y = 20 the box's centre is 19.5 down and its top face 19 down, so the hit lies 19/19.5,
    // about 0.974, of the way along. For a box at (3, 0.5, -2) that gives x = 2.92 and z = -1.95,
    // still inside the top face.
    const glm::vec3 expected = eye + (box.position() - eye) * (19.0f / 19.5f);
    EXPECT_NEAR(hit.point.x, expected.x, 0.01f);
    EXPECT_NEAR(hit.point.z, expected.z, 0.01f);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);  // within the collision margin
    EXPECT_NEAR(hit.distance, glm::length(expected - eye), 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST(Raycast, LayerMaskDecidesWhatTheRayCanHit) {
    struct Case {
        const char* name;
        LayerMask mask;
        const char* expected;  // nullptr = a miss
    };
    const Case cases[] = {
        {"everything", Layers::All, "Box"},
        {"objects only", Layers::bit(kObjectLayer), "Box"},
        {"floor only: the box is transparent", Layers::bit(kFloorLayer), "Floor"},
        {"both", Layers::mask({kObjectLayer, kFloorLayer}), "Box"},
        {"nothing", Layers::None, nullptr},
        {"another layer", Layers::bit(3), nullptr},
    };
    PhysicsScene s;
    // No step runs before the rays, so this also relies on a new collider being visible to them at
    // once.
    s.body("Box", {0.0f, 0.5f, 0.0f}).getComponent<Rigidbody>()->freezeAll();
    // The middle of the screen looks straight down at the origin, where the box covers the floor.
    // The floor can only be reported if the mask makes the ray pass through the box.
    const glm::vec2 centre(screen().width / 2.0f, screen().height / 2.0f);
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::raycastFromScreen(centre, hit, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(got) << c.name;
        } else {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
        }
    }
}

TEST(Raycast, EmptyFloorMissesAgainstTheObjectMask) {
    PhysicsScene s;
    s.body("Box", {0.0f, 0.5f, 0.0f});
    s.advance(0.5);
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycastFromScreen({10.0f, 10.0f}, hit, Layers::bit(kObjectLayer)));
    // The same point with every layer allowed does hit the floor, which shows that the miss above
    // came from the mask and not from a ray leaving the scene.
    ASSERT_TRUE(Physics::raycastFromScreen({10.0f, 10.0f}, hit, Layers::All));
    EXPECT_EQ(hit.gameObject(), s.floor);
}

TEST(Raycast, RespectsMaxDistanceAndNeedsAMainCamera) {
    PhysicsScene s;
    RaycastHit hit;
    const Ray down{{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    // The floor's top is 20 below the ray's start: a limit of 10 falls short, 25 reaches it.
    EXPECT_FALSE(Physics::raycast(down, hit, 10.0f));
    EXPECT_TRUE(Physics::raycast(down, hit, 25.0f));
    s.engine().destroy(s.camera);
    // The step lets the destruction take effect. With no main camera, the screen ray reports a
    // miss.
    s.steps(1);
    EXPECT_FALSE(Physics::raycastFromScreen({100.0f, 100.0f}, hit));
}

TEST(Raycast, CompoundShapeReportsTheColliderOfThePartHit) {
    PhysicsScene s;
    GameObject& toy = s.engine().createObject("Toy");
    // One collider made of two parts, a box at x = 0 and a sphere at x = 3. A hit on either part
    // must name this collider.
    auto& body = toy.addComponent<Collider>(CollisionShape::compound({
        {CollisionShape::box({0.5f, 0.5f, 0.5f}), {0.0f, 0.5f, 0.0f}},
        {CollisionShape::sphere(0.5f), {3.0f, 0.5f, 0.0f}},
    }));
    auto& hat = toy.addComponent<Collider>(CollisionShape::box({0.5f, 0.5f, 0.5f}));
    // Moves only this collider's shape, not the object, so the second collider stands apart at x =
    // -3.
    hat.setCenter({-3.0f, 0.5f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({{3.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit));
    EXPECT_EQ(hit.collider, &body);
    // The sphere's top: centre height 0.5 plus radius 0.5.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
    ASSERT_TRUE(Physics::raycast({{-3.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit));
    EXPECT_EQ(hit.collider, &hat);
}

TEST(Raycast, DestroyedOrInactiveObjectsLeaveTheWorld) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    s.advance(0.2);
    const Ray down{{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    // Switching the object off and on counts for the very next ray, with no step in between; the
    // destruction below is checked after a step.
    box.setActive(false);
    ASSERT_TRUE(Physics::raycast(down, hit));
    EXPECT_EQ(hit.gameObject(), s.floor);
    box.setActive(true);
    ASSERT_TRUE(Physics::raycast(down, hit));
    EXPECT_EQ(hit.gameObject(), &box);
    // Compared as a difference, so the test does not depend on how many other colliders the scene
    // holds.
    const std::size_t count = Physics::colliderCount();
    s.engine().destroy(&box);
    s.steps(1);
    EXPECT_EQ(Physics::colliderCount(), count - 1);
    ASSERT_TRUE(Physics::raycast(down, hit));
    EXPECT_EQ(hit.gameObject(), s.floor);
}

TEST(Raycast, ChangingAnObjectsLayerMovesItBetweenMasks) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    box.getComponent<Rigidbody>()->freezeAll();
    const Ray down{{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
    // The very next ray must already use the new layer.
    box.setLayer(Layers::IgnoreRaycast);
    EXPECT_FALSE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
}

TEST(Raycast, SeesAnObjectMovedSinceTheLastRayInTheSameFrame) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    box.getComponent<Rigidbody>()->freezeAll();
    const Ray down{{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
    // The box now spans x = 4.5 to 5.5, clear of the ray at x = 0.
    box.setPosition({5.0f, 0.5f, 0.0f});
    EXPECT_FALSE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
    box.setParent(s.floor);
    // Local to the floor at y = -0.5, so the box's centre ends up at world y = 0, back under the
    // ray.
    box.setLocalPosition({0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
    // Carried by a parent, the box itself is never edited: the parent's move must still reach it.
    GameObject& carrier = s.engine().createObject("Carrier");
    box.setParent(&carrier, false);
    box.setLocalPosition({0.0f, 0.5f, 0.0f});
    ASSERT_TRUE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
    carrier.setPosition({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)));
    // Stepping must not bring back the pose from before the carrier moved.
    s.steps(1);
    EXPECT_FALSE(Physics::raycast(down, hit, Physics::Infinity, Layers::bit(kObjectLayer)))
        << "after a step too";
}

TEST(Physics, IgnoredLayerPairsPassThroughEachOther) {
    PhysicsScene s;
    Physics::ignoreLayerCollision(kObjectLayer, kFloorLayer);
    GameObject& box = s.body("Box", {0.0f, 2.0f, 0.0f});
    s.advance(1.0);
    // In one second of free fall the box drops nearly 5, from y = 2 to about -2.9. Had it landed
    // on the floor it would rest at y = 0.5.
    EXPECT_LT(box.position().y, -0.5f);
    // Asked with the layers swapped: ignoring a pair works in both directions.
    EXPECT_TRUE(Physics::layerCollisionIgnored(kFloorLayer, kObjectLayer));
    Physics::ignoreLayerCollision(kObjectLayer, kFloorLayer, false);
}

TEST(Physics, WholeSceneUnloadLeavesAnEmptyWorld) {
    {
        // The inner block ends the scene's life before the last check, so the count there is taken
        // after its destructor.
        PhysicsScene s;
        for (int i = 0; i < 20; ++i)
            s.body(csFormat("B{0}", i), {0.0f, 1.0f + 1.1f * static_cast<float>(i), 0.0f});
        s.trigger("Zone", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f)).addComponent<TriggerLog>();
        s.advance(0.5);
        // Twenty boxes, the floor and the trigger zone.
        EXPECT_EQ(Physics::colliderCount(), 22u);
    }
    EXPECT_EQ(Physics::colliderCount(), 0u);
}

}  // namespace
}  // namespace q3d::test
