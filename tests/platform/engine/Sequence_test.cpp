/*
 * Checks sequences, which are coroutines owned by a component and resumed by the engine as frames
 * pass. A component passes a Task to startSequence, which runs it up to its first wait, and the
 * harness then advances time until the wait is over. Each wait has its own clock: scaled time,
 * real time, the next frame or the next physics step. A sequence also ends when its owner is
 * disabled or destroyed, when it is stopped by id, or when it throws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

struct Waiter : Component {
    std::vector<double> firedAt;
    std::vector<int> steps;
    Task waitThenRecord(double s) {
        co_await waitSeconds(s);
        firedAt.push_back(engine().time().time);
    }
    Task ticking(double every) {
        // Never finishes by itself, so a test that starts it relies on a stop or on the end of the
        // engine.
        for (;;) {
            co_await waitSeconds(every);
            firedAt.push_back(engine().time().time);
        }
    }
    Task inner() {
        steps.push_back(2);
        co_await nextFrame();
        steps.push_back(3);
    }
    Task outer() {
        steps.push_back(1);
        co_await inner();
        steps.push_back(4);
    }
};

TEST(SequenceTest, AWaitFiresOnTheFirstFrameAtOrAfterItsTime) {
    // Each wait is a whole number of frames, for example 0.25 s at 60 fps is 15. Adding up frame
    // times can land a hair below the target, and a strict comparison would then fire one frame
    // late. The bounds below allow 1e-6 for that rounding.
    struct Case {
        double fps, wait;
    } cases[] = {{60, 0.2}, {60, 0.25}, {30, 0.3}, {50, 0.02}, {7, 1.0}};
    for (const Case& c : cases) {
        test::Harness h(1.0 / c.fps);
        auto& w = engine().createObject("w").addComponent<Waiter>();
        w.startSequence(w.waitThenRecord(c.wait));
        h.advance(c.wait + 1.0);
        ASSERT_EQ(w.firedAt.size(), 1u) << c.fps << " fps";
        EXPECT_GE(w.firedAt[0] + 1e-6, c.wait);
        EXPECT_LT(w.firedAt[0], c.wait + 1.0 / c.fps - 1e-6) << "fired a frame late at " << c.fps << " fps";
    }
}

TEST(SequenceTest, RepeatingTickKeepsItsCadence) {
    test::Harness h(1.0 / 60.0);
    auto& w = engine().createObject("w").addComponent<Waiter>();
    w.startSequence(w.ticking(0.2));
    h.advance(1.0);
    // Each tick takes 12 frames, so 60 frames give 5. If each wait fired one frame late, ticks
    // would take 13 frames and only 4 would fit.
    EXPECT_EQ(w.firedAt.size(), 5u);
}

TEST(SequenceTest, RunsToItsFirstWaitAtOnceAndNestsInline) {
    test::Harness h;
    auto& w = engine().createObject("w").addComponent<Waiter>();
    w.startSequence(w.outer());
    EXPECT_EQ(w.steps, (std::vector<int>{1, 2}));
    h.frames(1);
    // One frame yields both steps: inner resumes and ends, and outer goes on at once without
    // waiting for a frame of its own.
    EXPECT_EQ(w.steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SequenceTest, StopsWhenTheOwnerIsDisabledDestroyedOrStopped) {
    test::Harness h;
    auto& a = engine().createObject("a").addComponent<Waiter>();
    auto& b = engine().createObject("b").addComponent<Waiter>();
    auto& c = engine().createObject("c").addComponent<Waiter>();
    a.startSequence(a.ticking(0.1));
    b.startSequence(b.ticking(0.1));
    const SequenceId id = c.startSequence(c.ticking(0.1));
    a.gameObject().setActive(false);
    // The object behind b is freed when the frame ends, so b is not read again. The count of live
    // sequences below covers it.
    engine().destroy(&b.gameObject());
    c.stopSequence(id);
    h.advance(1.0);
    EXPECT_TRUE(a.firedAt.empty());
    EXPECT_TRUE(c.firedAt.empty());
    EXPECT_EQ(engine().sequences().size(), 0u);
    a.gameObject().setActive(true);
    h.advance(0.5);
    EXPECT_TRUE(a.firedAt.empty()) << "re-enabling does not revive a stopped sequence";
}

TEST(SequenceTest, InactiveComponentCannotStartASequence) {
    test::Harness h;
    auto& a = engine().createObject("a").addComponent<Waiter>();
    a.gameObject().setActive(false);
    // Zero stands for no sequence.
    EXPECT_EQ(a.startSequence(a.ticking(0.1)), 0u);
}

TEST(SequenceTest, RealtimeWaitIgnoresTimeScaleAndFixedStepWaitsForPhysics) {
    test::Harness h;
    struct W : Component {
        int real = 0, fixed = 0;
        Task r() {
            co_await waitSecondsRealtime(0.5);
            ++real;
        }
        Task f() {
            co_await nextFixedStep();
            ++fixed;
        }
    };
    auto& w = engine().createObject("w").addComponent<W>();
    engine().setTimeScale(0.0);
    w.startSequence(w.r());
    w.startSequence(w.f());
    h.advance(0.6);
    EXPECT_EQ(w.real, 1);
    EXPECT_EQ(w.fixed, 0) << "no physics steps run at time scale 0";
    engine().setTimeScale(1.0);
    // A frame of the default harness is shorter than a physics step, so a single frame might not
    // contain one.
    h.frames(2);
    EXPECT_EQ(w.fixed, 1);
}

TEST(SequenceTest, AFailingStepEndsOnlyThatSequence) {
    test::Harness h;
    struct W : Component {
        int after = 0;
        Task boom() {
            co_await nextFrame();
            throw std::runtime_error("broken step");
            ++after;
        }
    };
    auto& w = engine().createObject("w").addComponent<W>();
    w.startSequence(w.boom());
    // The exception is stopped inside the engine's update and does not reach the frame loop.
    EXPECT_NO_THROW(h.frames(3));
    EXPECT_EQ(w.after, 0);
    EXPECT_EQ(engine().sequences().size(), 0u);
}

}  // namespace
}  // namespace q3d
