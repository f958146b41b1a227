/*
 * Plays the pair-mode platform in a scene with physics and touch, and checks what becomes of
 * objects that enter its trigger volume: parked, merged, pushed off or logged as an error. A test
 * places its own objects with put or drop, advances the virtual clock, then reads the outcome from
 * the platform's two match slots, the spawner's active lists, the door animators, the multiplier
 * and the log. Timing matters throughout, because parking, merging and pushing take frames to
 * happen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PairFixture.h"
#include "platform/crashreport.h"
#include "platform/engine/Engine.h"
#include "storage/LevelRunWrite.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {
namespace {

class PlatformTest : public PairFixture {
  protected:
    void SetUp() override {
        PairFixture::SetUp();
        // Must follow the base SetUp, which builds the scene; from here on the field holds just
        // what a test puts there.
        loadEmptyLevel();
    }
    // Compares by identity, not by kind, so the other copy of the same kind does not count. The
    // const_cast is there to build the handle; the object is not changed.
    static bool holds(const DraggableList& list, const Draggable& d) {
        return std::find(list.begin(), list.end(), Handle<Draggable>(const_cast<Draggable*>(&d))) !=
               list.end();
    }
};

TEST_F(PlatformTest, OneObjectDroppedIsParkedAtPlaceOneAndLiftingItOffEmptiesThePlatform) {
    put(9, 0, 0.0f, 4.0f);  // keeps the level from being won
    Draggable& d = drop(2, 0, -2.0f);
    h->advance(0.8);
    ASSERT_EQ(platform->match1.get(), &d);
    EXPECT_LT(glm::distance(d.gameObject().position(), platform->position1->position()), 0.05f);
    EXPECT_TRUE(d.body()->followsTransform());
    EXPECT_EQ(played("Place"), 1);

    touch->touchDown(screenOf(d.gameObject().position()));
    h->frames(3);
    // Eight moves of one unit, one per frame, carry the finger from z = -6 to z = 1, well clear of
    // the platform at z = -7.
    for (int i = 1; i <= 8; ++i) {
        touch->touchMove(screenOf({-2.2f, 0.0f, kPlatformZ + static_cast<float>(i)}));
        h->frames(1);
    }
    // Read before touchUp: the slot has to empty while the object is still held, not when it is
    // released.
    EXPECT_FALSE(platform->match1);
    EXPECT_FALSE(platform->match2);
    touch->touchUp(screenOf({-2.2f, 0.0f, kPlatformZ + 8.0f}));
    h->advance(0.5);
    EXPECT_FALSE(platform->match1);
    EXPECT_EQ(played("Place"), 1);
}

TEST_F(PlatformTest, TwoAlikeDroppedTogetherMergeOnceAndLeaveBothActiveLists) {
    Draggable& keepA = put(9, 0, -1.0f, 4.0f);
    Draggable& keepB = put(9, 1, 1.0f, 4.0f);
    // Two kept objects plus the two about to drop. The count is set by hand to match the field,
    // and the merge has to take it from 4 to 2.
    const int before = writeLevelRun().remaintingObjs = 4;
    Draggable& a = drop(4, 0, -2.0f);
    Draggable& b = drop(4, 1, 2.0f);
    h->advance(2.0);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_FALSE(holds(spawner->activeDraggablesA, a));
    EXPECT_FALSE(holds(spawner->activeDraggablesB, b));
    ASSERT_EQ(spawner->activeDraggablesA.size(), 1u);
    EXPECT_EQ(spawner->activeDraggablesA[0].get(), &keepA);
    EXPECT_EQ(spawner->activeDraggablesB[0].get(), &keepB);
    EXPECT_EQ(levelRun().remaintingObjs, before - 2);
    EXPECT_EQ(multiplier->multiplier, 2);  // one award, one rise
    EXPECT_EQ(leftDoor->timesPlayed(), 1);
    EXPECT_EQ(rightDoor->timesPlayed(), 1);
    EXPECT_EQ(leftDoor->currentState(), "LeftDoor");
    EXPECT_EQ(rightDoor->currentState(), "RightDoor");
    EXPECT_TRUE(hint->interactable);
    EXPECT_FALSE(platform->mergeRunning());
}

TEST_F(PlatformTest, WrongSecondObjectIsPushedAlongZAndUpWithHalfTheForce) {
    put(9, 0, 0.0f, 4.0f);
    Draggable& first = drop(1, 0, -2.0f);
    h->advance(0.8);
    ASSERT_EQ(platform->match1.get(), &first);
    // Floating still inside the volume, so the push alone sets its velocity.
    Draggable& wrong = put(2, 0, 2.2f, kPlatformZ, 1.5f);
    wrong.body()->setUseGravity(false);
    // Stops at the first frame with speed along z, so the velocity is read before later steps can
    // alter it. Ten frames without a push end the loop, and the check on v.z then fails.
    for (int i = 0; i < 10 && wrong.body()->velocity().z == 0.0f; ++i) h->frames(1);
    const glm::vec3 v = wrong.body()->velocity();
    EXPECT_GT(v.z, 0.0f);
    // The tolerance scales with the push: at v.z = 6, v.y has to lie between 2.88 and 3.12.
    EXPECT_NEAR(v.y, 0.5f * v.z, 0.02f * v.z);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    h->advance(1.0);
    EXPECT_EQ(platform->match1.get(), &first);
    EXPECT_FALSE(platform->match2);
    EXPECT_EQ(played("MatchFail"), 1);
    EXPECT_GT(wrong.gameObject().position().z, kPlatformZ + 1.6f);  // off the platform
    EXPECT_TRUE(wrong.gameObject().activeSelf());
}

TEST_F(PlatformTest, OneWrongDropFailsOnceAndTheObjectLandsNearThePlatform) {
    put(9, 0, 0.0f, 4.0f);
    Draggable& first = drop(1, 0, -2.0f);
    h->advance(0.8);
    ASSERT_EQ(platform->match1.get(), &first);
    int pushes = 0;
    Draggable& wrong = drop(2, 0, 2.0f);
    float lastVz = 0.0f;
    for (int i = 0; i < 150; ++i) {  // three seconds of steps
        h->frames(1);
        const float vz = wrong.body()->velocity().z;
        // Compares with the previous frame, so one push counts once: a step from 0 to 5 adds one,
        // and slowing from 5 to 4.8 adds none.
        if (vz > lastVz + 3.0f) ++pushes;  // a push shows as a jump in speed along z
        lastVz = vz;
    }
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(platform->match1.get(), &first);
    EXPECT_FALSE(platform->match2);
    EXPECT_LT(wrong.gameObject().position().z, kPlatformZ + 9.0f) << "flung across the board";

    // Dropped again, the same object is judged again.
    wrong.body()->setVelocity(glm::vec3(0.0f));
    // Back above the platform for a second fall. The push counter carries on from the first drop,
    // so the total expected below is 2.
    wrong.gameObject().setPosition({2.0f, 3.0f, kPlatformZ});
    for (int i = 0; i < 60; ++i) {
        h->frames(1);
        const float vz = wrong.body()->velocity().z;
        if (vz > lastVz + 3.0f) ++pushes;
        lastVz = vz;
    }
    EXPECT_EQ(pushes, 2);
}

TEST_F(PlatformTest, ATriggerErrorReachesTheCrashLog) {
    auto& crashes = installDouble<RecordingCrashReporter>(setCrashReporter);
    GameObject& stray = engine().createObject("Stray");
    stray.addComponent<Collider>(CollisionShape::box(glm::vec3(0.3f)));
    stray.addComponent<Rigidbody>();
    stray.setPosition({0.0f, 1.5f, kPlatformZ});
    h->frames(3);
    bool sent = false;
    for (const std::string& message : crashes.messages) {
        // Searching backwards from index 0 can match nowhere but at the start, so this is a prefix
        // test and the message may go on after it.
        if (message.rfind("catched exp: Stray has no Draggable", 0) == 0) sent = true;
    }
    EXPECT_TRUE(sent);
    setCrashReporter(nullptr);
}

TEST_F(PlatformTest, LastPairWinsTheLevel) {
    // No kind 9 object is kept on the field here, so this merge takes the last two objects and
    // ends the level.
    drop(6, 0, -2.0f);
    drop(6, 1, 2.0f);
    h->advance(2.0);
    EXPECT_TRUE(logged("winner"));
    EXPECT_TRUE(clock->stopClock);
}

TEST_F(PlatformTest, PairGatheredDuringAMergeWaitsThenMerges) {
    put(9, 0, 0.0f, 4.0f);
    drop(4, 0, -2.0f);
    drop(4, 1, 2.0f);
    h->advance(0.3);
    // The rest proves nothing unless the first merge is still under way when the second pair
    // falls.
    ASSERT_TRUE(platform->mergeRunning());
    Draggable& c = drop(5, 0, -2.0f);
    Draggable& d = drop(5, 1, 2.0f);
    h->advance(0.4);
    // 0.7 seconds after the first drop the second pair is still waiting. The two seconds that
    // follow let both merges end, which gives two door plays and a multiplier going from 1 to 2 to
    // 3.
    EXPECT_TRUE(c.gameObject().activeSelf());
    h->advance(2.0);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_FALSE(d.gameObject().activeSelf());
    EXPECT_EQ(leftDoor->timesPlayed(), 2);
    EXPECT_EQ(multiplier->multiplier, 3);
}

TEST_F(PlatformTest, ObjectWithoutDraggableEnteringIsLoggedAndLeavesThePlatformAsItWas) {
    GameObject& stray = engine().createObject("Stray");
    // With a collider and a body it can set off the trigger, but it has no Draggable for the
    // platform to take.
    stray.addComponent<Collider>(CollisionShape::box(glm::vec3(0.3f)));
    stray.addComponent<Rigidbody>();
    stray.setPosition({0.0f, 1.5f, kPlatformZ});
    h->frames(3);
    EXPECT_TRUE(logged("OnTriggerEnter :catched exp: Stray"));
    EXPECT_FALSE(platform->match1);
    EXPECT_FALSE(platform->match2);
}

// One starting state for the merge and whether an ad break has to follow it.
struct AdBreakCase {
    int multiplierBefore;
    bool adBreakDue;
    bool expectAdBreak;
};

class PlatformAdBreakTest : public PlatformTest, public ::testing::WithParamInterface<AdBreakCase> {};

TEST_P(PlatformAdBreakTest, AdBreakFollowsOnlyTheFirstMatchOfAChain) {
    const AdBreakCase c = GetParam();
    put(9, 0, 0.0f, 4.0f);
    // Starting at 1 makes the coming merge the first of a chain; starting at 2 puts it inside a
    // running one.
    multiplier->multiplier = c.multiplierBefore;
    multiplier->timer = 100.0f;
    clock->doShowAdbreak = c.adBreakDue;
    drop(4, 0, -2.0f);
    drop(4, 1, 2.0f);
    h->advance(2.0);
    EXPECT_EQ(multiplier->multiplier, c.multiplierBefore + 1);
    // The fixture has no screen stack, so this log line is the sign that an ad break was asked
    // for.
    EXPECT_EQ(logged("AdBreakScreen: no screen stack in this scene"), c.expectAdBreak);
    if (c.expectAdBreak) {  // without a screen stack the ad-break return runs at once: the clock goes on
        EXPECT_FALSE(clock->doShowAdbreak);
        EXPECT_FALSE(clock->stopClock);
    } else {
        // Without an ad break the flag keeps its value, so one that is due stays due.
        EXPECT_EQ(clock->doShowAdbreak, c.adBreakDue);
    }
}

// The first row meets both conditions; each of the others breaks one: a chain already running, or
// no ad break due.
INSTANTIATE_TEST_SUITE_P(Chains, PlatformAdBreakTest,
                         ::testing::Values(AdBreakCase{1, true, true}, AdBreakCase{2, true, false},
                                           AdBreakCase{1, false, false}));

}  // namespace
}  // namespace q3d::test
