/*
 * Checks how a Rigidbody and its GameObject drive each other. The simulation moves the object
 * through gravity, velocity and forces, and moves made on the object, by hand or by a tween, carry
 * the body along. Constraints, the gravity switch and the active flag decide which side is in
 * charge. Each test builds its own PhysicsScene, sets the body up, advances time and compares the
 * object's pose or the body's velocity with hand-worked values.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace q3d::test {
namespace {

TEST(Rigidbody, DynamicBodyFallsAndRestsOnTheFloor) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
    // Falling 4.5 to the resting height takes about 0.96 s; the rest of the time lets the box
    // settle.
    s.advance(3.0);
    EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box.position().x, 0.0f, 0.01f);
}

TEST(Rigidbody, FrozenBodyStaysExactlyStillWhenHit) {
    PhysicsScene s;
    GameObject& frozen = s.body("Frozen", {0.0f, 0.5f, 0.0f});
    frozen.getComponent<Rigidbody>()->freezeAll();
    GameObject& ball = s.body("Ball", {0.2f, 4.0f, 0.1f}, CollisionShape::sphere(0.5f));
    ball.getComponent<Rigidbody>()->setMass(50.0f);
    ball.getComponent<Rigidbody>()->setVelocity({0.0f, -15.0f, 0.0f});
    // The pose is compared exactly, not within a tolerance: a frozen body may not drift even
    // slightly under a heavy hit.
    const glm::vec3 before = frozen.position();
    const glm::quat turnBefore = frozen.rotation();
    s.advance(2.0);
    EXPECT_EQ(frozen.position(), before);
    EXPECT_EQ(frozen.rotation(), turnBefore);
    // A ball on the floor would have its centre at 0.5, so a centre above 1 means the box still
    // carries it.
    EXPECT_GT(ball.position().y, 1.0f) << "the ball lands on the frozen box, not through it";
}

TEST(Rigidbody, ReleasingConstraintsHandsTheBodyBackToGravity) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
    auto& rb = *box.getComponent<Rigidbody>();
    rb.freezeAll();
    s.advance(1.0);
    // A second of gravity would have dropped a free box to the floor.
    EXPECT_FLOAT_EQ(box.position().y, 5.0f);
    rb.releaseConstraints();
    s.advance(2.0);
    EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
}

TEST(Rigidbody, FrozenBodyFollowsATweenAndFallsFromThereWhenReleased) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    box.getComponent<Rigidbody>()->freezeAll();
    s.engine().tweens().moveTo(box, {3.0f, 5.0f, 2.0f}, 0.5f);
    // The tween takes 0.5 s, so 0.6 s carries it past its end.
    s.advance(0.6);
    EXPECT_NEAR(box.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(box.position().y, 5.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({{3.0f, 20.0f, 2.0f}, {0.0f, -1.0f, 0.0f}}, hit));
    EXPECT_EQ(hit.gameObject(), &box) << "the body went with its object";
    // The box's centre is at y = 5, so its top is at 5.5. A body left behind at the start would
    // not be under this ray at all.
    EXPECT_NEAR(hit.point.y, 5.5f, 0.05f);

    box.getComponent<Rigidbody>()->releaseConstraints();
    s.advance(2.0);
    EXPECT_NEAR(box.position().x, 3.0f, 0.05f);
    EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
}

TEST(Rigidbody, FreezingOneAxisKeepsOnlyThatAxis) {
    PhysicsScene s;
    // With no gravity, the set velocity is the only thing that could move the box.
    Physics::setGravity({0.0f, 0.0f, 0.0f});
    GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    rb.setVelocity({3.0f, 0.0f, 2.0f});
    s.advance(1.0);
    // The 3 along x is held back by the constraint, while 2 along z for one second gives 2.
    EXPECT_FLOAT_EQ(box.position().x, 0.0f);
    EXPECT_NEAR(box.position().z, 2.0f, 0.05f);
}

TEST(Rigidbody, GravityOffKeepsTheBodyFloatingEvenWhenWorldGravityChanges) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
    box.getComponent<Rigidbody>()->setUseGravity(false);
    s.advance(0.5);
    // Changing world gravity must not reach a body that has its own gravity switched off.
    Physics::setGravity({0.0f, -20.0f, 0.0f});
    s.advance(0.5);
    EXPECT_FLOAT_EQ(box.position().y, 5.0f);
    box.getComponent<Rigidbody>()->setUseGravity(true);
    // Under the new gravity of 20 the fall of 4.5 takes about 0.67 s, well inside this time.
    s.advance(1.5);
    EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
}

TEST(Rigidbody, VelocityAndAngularVelocityMoveAndTurnAFloatingBody) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setUseGravity(false);
    // Without angular drag the spin keeps its rate, so a quarter turn per second gives a quarter
    // turn after one second.
    rb.setAngularDrag(0.0f);
    rb.setVelocity({2.0f, 0.0f, 0.0f});
    rb.setAngularVelocity({0.0f, glm::half_pi<float>(), 0.0f});
    s.advance(1.0);
    EXPECT_NEAR(box.position().x, 2.0f, 0.02f);
    EXPECT_NEAR(glm::angle(box.rotation()), glm::half_pi<float>(), 0.02f);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-3f);
}

TEST(Rigidbody, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // mass 2, push 4 along x
    };
    // A push of 4 on mass 2: Impulse gives 4 / 2 = 2 and VelocityChange the full 4, as it ignores
    // mass. Force and Acceleration act over one step of 0.02 s and give 0.04 and 0.08.
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f},
        {ForceMode::VelocityChange, 4.0f},
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
    };
    for (const Case& c : cases) {
        // A fresh scene for each mode, so no velocity carries over from the case before.
        PhysicsScene s;
        GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
        auto& rb = *box.getComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setMass(2.0f);
        rb.addForce({4.0f, 0.0f, 0.0f}, c.mode);
        s.steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, MovingTheObjectByHandTeleportsTheBody) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    s.advance(0.5);
    box.setPosition({-4.0f, 0.5f, 3.0f});
    // The step shows that the simulation takes over the new place instead of writing its old one
    // back.
    s.steps(1);
    EXPECT_NEAR(box.position().x, -4.0f, 0.01f);
    EXPECT_NEAR(box.position().z, 3.0f, 0.01f);
}

TEST(Rigidbody, ScalingTheObjectScalesItsShape) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 1.0f, 0.0f});
    box.getComponent<Rigidbody>()->freezeAll();
    box.setLocalScale(glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hit));
    // Scaled by 2, the half extent becomes 1, so the top is at 1 + 1 = 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 0.05f);
}

TEST(Rigidbody, SpawnResetClearsMotionAndInertia) {
    PhysicsScene s;
    GameObject& ball = s.body("Ball", {0.0f, 3.0f, 0.0f}, CollisionShape::sphere(0.5f));
    auto& rb = *ball.getComponent<Rigidbody>();
    rb.setVelocity({5.0f, 0.0f, 0.0f});
    rb.setAngularVelocity({0.0f, 0.0f, 4.0f});
    s.advance(0.3);
    // Off, on, move, scale and clear, as when a used object is brought back into play. The ball is
    // in motion when this starts, so old velocities could show through.
    ball.setActive(false);
    ball.setActive(true);
    ball.setPosition({0.0f, 3.0f, 0.0f});
    ball.setLocalScale(glm::vec3(1.5f));
    rb.releaseConstraints();
    rb.setVelocity(glm::vec3(0.0f));
    rb.setAngularVelocity(glm::vec3(0.0f));
    rb.resetInertiaTensor();
    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().z, 0.0f, 1e-4f);
    // A leftover speed of 5 would move the ball 0.1 in this one step, far beyond the tolerance.
    EXPECT_NEAR(ball.position().x, 0.0f, 1e-4f);
}

TEST(Rigidbody, ReadsAndWritesOnAnInactiveObjectAreHarmless) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 5.0f, 0.0f});
    box.setActive(false);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setVelocity({1.0f, 2.0f, 3.0f});
    rb.addForce({1.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // Neither the set velocity nor the impulse shows: an inactive body reads as standing still.
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    s.advance(0.5);
    // Time passes, but an inactive object does not fall.
    EXPECT_FLOAT_EQ(box.position().y, 5.0f);
}

}  // namespace
}  // namespace q3d::test
