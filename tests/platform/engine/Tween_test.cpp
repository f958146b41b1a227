/*
 * Checks tweens, which change an object's properties over time and can run a completion callback.
 * A test starts one through the manager, adjusts it with chained calls such as delay, loops and
 * onComplete, and then lets the harness advance. It looks at the property partway and past the
 * end, and counts the completions. Ease curves are also tested on their own as plain functions.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    test::Harness h;
    // Members are built in the order they are declared, so the harness must come first: this line
    // and the next already use the engine.
    TweenManager& tw = engine().tweens();
    GameObject& obj = engine().createObject("o");
};

TEST_F(TweenTest, MoveReachesItsTargetAndRunsTheCompletionOnce) {
    int done = 0;
    tw.moveTo(obj, {10, 0, 0}, 1.0f).onComplete([&] { ++done; });
    h.advance(0.5);
    EXPECT_NEAR(obj.position().x, 5.0f, 0.2f);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(obj.position().x, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.isTweening(obj));
}

TEST_F(TweenTest, KillWithCompletionsJumpsToTheEndAndRunsThem) {
    int done = 0;
    tw.moveTo(obj, {4, 0, 0}, 1.0f).onComplete([&] { ++done; });
    tw.scaleTo(obj, {2, 2, 2}, 1.0f).delay(5.0f);
    h.advance(0.25);
    // The move is a quarter done and the scale still has most of its 5 s delay to go, yet both
    // jump to their final values.
    tw.kill(obj, true);
    EXPECT_FLOAT_EQ(obj.position().x, 4.0f);
    EXPECT_FLOAT_EQ(obj.localScale().x, 2.0f) << "a tween still in its delay also ends";
    EXPECT_EQ(done, 1);
    h.advance(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillWithoutCompletionsLeavesPropertiesWhereTheyAre) {
    int done = 0;
    tw.moveTo(obj, {4, 0, 0}, 1.0f).onComplete([&] { ++done; });
    h.advance(0.5);
    const float x = obj.position().x;
    tw.kill(obj, false);
    h.advance(1.0);
    EXPECT_FLOAT_EQ(obj.position().x, x);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, DelayPostponesTheStartAndCapturesTheStartValueLate) {
    tw.moveTo(obj, {10, 0, 0}, 1.0f).delay(0.5f);
    h.advance(0.3);
    obj.setPosition({5, 0, 0});
    // The delay ends 0.2 s into this advance, leaving 0.5 s of a 1 s move. From x = 5 to 10 the
    // halfway point is 7.5; a start value taken at the moveTo call would give 5.
    h.advance(0.2 + 0.5);
    EXPECT_NEAR(obj.position().x, 7.5f, 0.2f)
        << "the tween starts from where the object is when the delay ends";
}

TEST_F(TweenTest, YoyoLoopsReturnAndEndlessLoopsNeverComplete) {
    int done = 0;
    tw.value(obj, 0.0f, 1.0f, 0.5f,
             [&](float v) {
                 obj.setLocalPosition({v, 0, 0});
             })
        .loops(2, LoopType::Yoyo)
        .onComplete([&] { ++done; });
    h.advance(0.5);
    EXPECT_NEAR(obj.localPosition().x, 1.0f, 0.05f);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(obj.localPosition().x, 0.0f);
    EXPECT_EQ(done, 1);

    GameObject& spinner = engine().createObject("s");
    int spins = 0;
    tw.rotateBy(spinner, {0, 360, 0}, 0.1f).loops(-1).onComplete([&] { ++spins; });
    // Enough time for 20 turns, none of which counts as completing.
    h.advance(2.0);
    EXPECT_EQ(spins, 0);
    EXPECT_TRUE(tw.isTweening(spinner));
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsQuietly) {
    int done = 0;
    tw.moveTo(obj, {1, 0, 0}, 1.0f).onComplete([&] { ++done; });
    engine().destroy(&obj);
    h.advance(2.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    // Adds a tween from inside the manager's own update. It starts at about 0.2 s and is over by
    // 0.4 s, before the check at 0.5 s.
    tw.moveTo(obj, {1, 0, 0}, 0.2f).onComplete([&] { tw.moveTo(obj, {1, 2, 0}, 0.2f); });
    h.advance(0.5);
    EXPECT_FLOAT_EQ(obj.position().y, 2.0f);
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndBackOvershoots) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutElastic,
                   Ease::InElastic, Ease::InOutElastic, Ease::OutBounce}) {
        // Only the two ends are compared, as the back and elastic curves leave the range from 0 to
        // 1 in between. Punch is checked separately because it ends at 0.
        EXPECT_NEAR(applyEase(e, 0.0f), 0.0f, 1e-4f) << static_cast<int>(e);
        EXPECT_NEAR(applyEase(e, 1.0f), 1.0f, 1e-4f) << static_cast<int>(e);
    }
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, applyEase(Ease::OutBack, i / 100.0f, {2.5f, 0.3f}));
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(applyEase(Ease::Punch, 1.0f), 0.0f) << "a punch returns to the start";
}

TEST_F(TweenTest, PunchScaleEndsAtTheOriginalScale) {
    obj.setLocalScale({1, 1, 1});
    tw.punchScale(obj, {0.3f, 0.3f, 0.3f}, 0.5f);
    // Early in the 0.5 s punch, while the scale is still away from its start.
    h.advance(0.05);
    EXPECT_NE(obj.localScale().x, 1.0f);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(obj.localScale().x, 1.0f);
}

}  // namespace
}  // namespace q3d
