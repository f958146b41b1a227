/*
 * Trigger volumes are checked here through the logs that handlers keep of enter, stay and exit
 * reports. Each overlap test places a zone, attaches its handler, puts a body in or moves one
 * through, runs physics steps and then reads what was recorded. Both objects of an overlap hear of
 * it, and the overlap must also end when one of them is destroyed or deactivated. The last test
 * turns to ray casts, which pass through zones unless told otherwise.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace q3d::test {
namespace {

// A frozen box carried by a tween straight through a trigger volume.
struct PassThrough : PhysicsScene {
    // Members initialise in declaration order after the PhysicsScene base, so the scene exists
    // before trigger() and body() run, and each object before its log is added. Keep that order.
    // The last argument holds half extents: 1 gives a zone 2 units wide.
    GameObject& zone = trigger("Zone", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    TriggerLog& zoneLog = zone.addComponent<TriggerLog>();
    GameObject& box = body("Box", {-5.0f, 1.0f, 0.0f});
    TriggerLog& boxLog = box.addComponent<TriggerLog>();
    PassThrough() {
        // Frozen, the box does not fall, so the tween alone sets its path along y = 1.
        box.getComponent<Rigidbody>()->freezeAll();
        engine().tweens().moveTo(box, {5.0f, 1.0f, 0.0f}, 1.0f);
    }
};

TEST(Trigger, ReportsEnterThenStayEveryStepThenExit) {
    PassThrough s;
    // The tween lasts 1 s; the remaining 0.3 s lets the exit arrive and would expose reports that
    // go on after it.
    s.advance(1.3);
    const auto& log = s.zoneLog.entries;
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front().kind, "enter");
    EXPECT_EQ(log.back().kind, "exit");
    // The first and last entries are the enter and the exit, so only those between must be stays.
    // Comparing each time with the one before also covers the gap from enter to first stay.
    for (std::size_t i = 1; i + 1 < log.size(); ++i) {
        EXPECT_EQ(log[i].kind, "stay") << i;
        EXPECT_NEAR(log[i].at - log[i - 1].at, 0.02, 1e-6) << "one report per physics step";
    }
    for (const auto& e : log) EXPECT_EQ(e.other, "Box");
    // Box and zone overlap over 3 units of the 10 travelled in 1 s: 0.3 s, 15 steps, plus the exit.
    EXPECT_NEAR(static_cast<double>(log.size()), 16.0, 1.0);
}

TEST(Trigger, TheOtherObjectHearsTheSameReports) {
    PassThrough s;
    s.advance(1.3);
    // Equal sizes are asserted first because the loop indexes both logs with the same i.
    ASSERT_EQ(s.boxLog.entries.size(), s.zoneLog.entries.size());
    for (std::size_t i = 0; i < s.boxLog.entries.size(); ++i) {
        EXPECT_EQ(s.boxLog.entries[i].kind, s.zoneLog.entries[i].kind);
        EXPECT_EQ(s.boxLog.entries[i].other, "Zone");
    }
}

TEST(Trigger, DynamicBodyRestingInsideKeepsReportingStay) {
    PhysicsScene s;
    GameObject& zone = s.trigger("Platform", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    auto& log = zone.addComponent<TriggerLog>();
    s.body("Box", {0.0f, 3.0f, 0.0f});
    // The zone reaches from y = -0.5 to 1.5, so a box at rest on the floor, centred at 0.5, lies
    // wholly inside it.
    s.advance(4.0);  // long enough for the box to fall asleep
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.front().kind, "enter");
    EXPECT_EQ(log.entries.back().kind, "stay");
    // The last stay must carry the time of the latest physics step, which shows that sleep does
    // not silence the reports.
    EXPECT_NEAR(log.entries.back().at, s.engine().time().fixedTime, 1e-9);
}

TEST(Trigger, StaticCollidersAndOtherTriggersAreNotReported) {
    PhysicsScene s;  // the floor overlaps the zone
    GameObject& zone = s.trigger("Zone", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& log = zone.addComponent<TriggerLog>();
    s.trigger("OtherZone", {0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    s.advance(0.5);
    EXPECT_TRUE(log.entries.empty());
}

TEST(Trigger, DestroyingAnObjectInsideEndsItsOverlapWithExit) {
    PhysicsScene s;
    GameObject& zone = s.trigger("Zone", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& log = zone.addComponent<TriggerLog>();
    GameObject& box = s.body("Box", {0.0f, 1.0f, 0.0f});
    box.getComponent<Rigidbody>()->freezeAll();
    s.advance(0.1);
    // Counted while the box still exists, so the check below proves that its collider left the
    // physics world as well.
    const std::size_t before = Physics::colliderCount();
    s.engine().destroy(&box);
    // One step after the destroy is enough for the exit to be in the log.
    s.steps(1);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().kind, "exit");
    EXPECT_EQ(log.entries.back().other, "Box");
    EXPECT_EQ(Physics::colliderCount(), before - 1);
    const std::size_t reports = log.entries.size();
    s.advance(0.5);
    EXPECT_EQ(log.entries.size(), reports) << "nothing more about a destroyed object";
}

TEST(Trigger, DeactivatingAndReactivatingStartsANewOverlap) {
    PhysicsScene s;
    GameObject& zone = s.trigger("Zone", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& log = zone.addComponent<TriggerLog>();
    GameObject& box = s.body("Box", {0.0f, 1.0f, 0.0f});
    box.getComponent<Rigidbody>()->freezeAll();
    s.steps(3);
    box.setActive(false);
    // No step runs between setActive(false) and this check: the exit is reported during the call
    // itself.
    EXPECT_EQ(log.entries.back().kind, "exit");
    s.steps(3);
    box.setActive(true);
    s.steps(1);
    EXPECT_EQ(log.entries.back().kind, "enter");
}

// A handler that destroys what entered, as a merge does.
struct Swallow : Component, TriggerHandler {
    int enters = 0;
    void onTriggerEnter(Collider& other) override {
        ++enters;
        // The object is destroyed while its overlap is still being reported, so the physics code
        // must survive losing a collider in the middle of its reports.
        q3d::engine().destroy(&other.gameObject());
    }
};

TEST(Trigger, HandlersMayDestroyTheOtherObjectDuringAReport) {
    PhysicsScene s;
    GameObject& zone = s.trigger("Zone", {0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
    auto& swallow = zone.addComponent<Swallow>();
    // The boxes stand at x = -1, 0 and 1, all within the zone's reach of -2 to 2. Three enters
    // mean that destroying one box neither hides nor repeats the report for another.
    for (int i = 0; i < 3; ++i)
        s.body("Box" + std::to_string(i), {-1.0f + static_cast<float>(i), 1.0f, 0.0f});
    s.advance(0.5);
    EXPECT_EQ(swallow.enters, 3);
    EXPECT_EQ(s.engine().find("Box0"), nullptr);
}

TEST(Trigger, RayCastsSkipTriggersUnlessAsked) {
    PhysicsScene s;
    GameObject& zone = s.trigger("Zone", {0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const Ray down{{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(down, hit));
    EXPECT_EQ(hit.gameObject(), s.floor);
    // The zone's top at y = 3 is nearer to the ray's start than the floor, so it becomes the hit
    // once triggers count. Range and layers are spelled out only to reach the last argument.
    ASSERT_TRUE(Physics::raycast(down, hit, Physics::Infinity, Layers::All, /*hitTriggers=*/true));
    EXPECT_EQ(hit.gameObject(), &zone);
}

}  // namespace
}  // namespace q3d::test
