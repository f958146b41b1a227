#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

namespace q3d::test {
namespace {

bool sleeping(const GameObject& o) { return o.getComponent<Rigidbody>()->isSleeping(); }

// A frozen box bobbing up and down (a body that never rests) beside a resting box, `gap` apart.
struct Neighbours {
    PhysicsScene s;
    GameObject& resting = s.body("Resting", {0.0f, 0.5f, 0.0f});
    GameObject& bobbing;

    explicit Neighbours(float gap) : bobbing(s.body("Bobbing", {1.0f + gap, 0.5f, 0.0f})) {
        bobbing.getComponent<Rigidbody>()->freezeAll();
    }

    void bob(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 50.0));
        for (int i = 0; i < frames; ++i) {
            const float y = 0.5f + 0.05f * static_cast<float>(i % 2);
            bobbing.getComponent<Rigidbody>()->movePosition({bobbing.position().x, y, 0.0f});
            s.steps(1);
        }
    }
};

TEST(Sleeping, ABodyNearAMovingOneSleepsWhileTheyDoNotTouch) {
    // 3 cm apart their boxes overlap, but the bodies never touch.
    Neighbours n(0.03f);
    n.bob(2.0);
    EXPECT_TRUE(sleeping(n.resting));
    EXPECT_FALSE(sleeping(n.bobbing));
}

TEST(Sleeping, ABodyLyingOnOneThatIsCarriedAwayFalls) {
    // The lower box is frozen and carried off, as a tapped object is: the upper one must follow gravity.
    PhysicsScene s;
    GameObject& lower = s.body("Lower", {0.0f, 0.5f, 0.0f});
    GameObject& upper = s.body("Upper", {0.0f, 1.5f, 0.0f});
    s.advance(2.0);
    ASSERT_TRUE(sleeping(upper));
    lower.getComponent<Rigidbody>()->freezeAll();
    s.engine().tweens().moveTo(lower, {4.0f, 0.5f, 0.0f}, 0.3f);
    s.advance(2.0);
    EXPECT_NEAR(upper.position().y, 0.5f, 0.05f);
}

TEST(Sleeping, ASleepingBodyWakesWhenHit) {
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    s.advance(2.0);
    ASSERT_TRUE(sleeping(box));
    GameObject& ball = s.body("Ball", {0.6f, 3.0f, 0.0f}, CollisionShape::sphere(0.3f));
    ball.getComponent<Rigidbody>()->setMass(20.0f);
    const glm::vec3 before = box.position();
    s.advance(1.0);
    EXPECT_GT(glm::distance(box.position(), before), 0.01f) << "the hit on its edge moves the box";
}

TEST(Sleeping, ASleepingBodyKnockedAwayKeepsMovingAfterTheContactEnds) {
    // An elastic hit of equal masses: the ball stops, the box slides on alone.
    PhysicsScene s;
    GameObject& box = s.body("Box", {0.0f, 0.5f, 0.0f});
    box.getComponent<Collider>()->restitution = 1.0f;
    s.advance(2.0);
    ASSERT_TRUE(sleeping(box));
    GameObject& ball = s.body("Ball", {-3.0f, 0.5f, 0.0f}, CollisionShape::sphere(0.4f));
    ball.getComponent<Collider>()->restitution = 1.0f;
    ball.getComponent<Rigidbody>()->setUseGravity(false);
    ball.getComponent<Rigidbody>()->setVelocity({8.0f, 0.0f, 0.0f});
    s.advance(2.5);
    EXPECT_GT(box.position().x, 1.0f) << "the box stopped dead when the contact ended";
    EXPECT_NEAR(box.position().y, 0.5f, 0.1f);
}

TEST(Sleeping, ABodyRestingOnAColliderThatGoesAwayFalls) {
    // Disabled or deactivated, the support leaves the world; what rested on it must not hang there.
    for (const bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated" : "collider disabled");
        PhysicsScene s;
        GameObject& shelf = s.engine().createObject("Shelf");
        shelf.setPosition({0.0f, 2.0f, 0.0f});
        auto& shelfCollider = shelf.addComponent<Collider>(CollisionShape::box({1.0f, 0.1f, 1.0f}));
        GameObject& box = s.body("Box", {0.0f, 2.6f, 0.0f});
        s.advance(2.0);
        ASSERT_TRUE(sleeping(box));
        if (deactivate) {
            shelf.setActive(false);
        } else {
            shelfCollider.setEnabled(false);
        }
        s.advance(2.0);
        EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
    }
}

}  // namespace
}  // namespace q3d::test
