/*
 * Checks an effect that makes a list of stars grow and shrink in turn while a glow behind them
 * rotates. The fixture hands the component three stars and a glow, and the tests then start, stop,
 * restart or destroy it and read scales, angles and running tweens at chosen times. The star list
 * and the glow must be filled in before startToShine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/DiamondsShining.h"
#include "platform/engine/Engine.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// In a 0.7 s growth, 0.03 of scale is about 0.021 s of timing slack.
constexpr float kTol = 0.03f;

class DiamondsShiningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& panel = engine().createObject("ChestPanel");
        shine = &panel.addComponent<DiamondsShining>();
        for (int i = 0; i < 3; ++i) {
            stars.push_back(&engine().createObject("Star", &panel));
            shine->starsList.emplace_back(stars.back());
        }
        glow = &engine().createObject("Glow", &panel);
        glow->setLocalPosition({4.0f, 5.0f, 0.0f});
        shine->diamondBkRect = glow;
    }
    float scaleOf(int i) const { return stars[static_cast<std::size_t>(i)]->localScale().x; }

    test::Harness h{0.01};
    DiamondsShining* shine = nullptr;
    std::vector<GameObject*> stars;
    GameObject* glow = nullptr;
};

TEST_F(DiamondsShiningTest, StarsPulseOneAfterAnotherWithoutEnd) {
    shine->startToShine();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scaleOf(i), 0.0f);

    // Star i sets off at 0.05 + 0.1 i seconds, so star 0 peaks at 0.05 + 0.7 = 0.75 s.
    h.advance(0.40);  // star i has grown for 0.35 - 0.1 i seconds of its 0.7
    EXPECT_NEAR(scaleOf(0), 0.35f / 0.7f, kTol);
    EXPECT_NEAR(scaleOf(1), 0.25f / 0.7f, kTol);
    EXPECT_NEAR(scaleOf(2), 0.15f / 0.7f, kTol);

    h.advance(0.35);  // 0.75: star 0 at full size
    EXPECT_NEAR(scaleOf(0), 1.0f, kTol);
    h.advance(0.35);  // 1.10: half way down
    EXPECT_NEAR(scaleOf(0), 0.5f, kTol);
    h.advance(0.35);  // 1.45: gone
    EXPECT_NEAR(scaleOf(0), 0.0f, kTol);
    h.advance(0.35);  // 1.80: growing again
    EXPECT_NEAR(scaleOf(0), 0.5f, kTol);
    h.advance(7.0);  // ten pulses on, still going
    EXPECT_TRUE(engine().tweens().isTweening(*stars[0]));
}

TEST_F(DiamondsShiningTest, TheGlowTurnsOnceEveryTwentySecondsAndSettlesAfterOneSecond) {
    shine->startToShine();
    h.advance(0.95);
    EXPECT_EQ(glow->localPosition(), glm::vec3(4.0f, 5.0f, 0.0f));
    h.advance(0.1);
    EXPECT_EQ(glow->localPosition(), glm::vec3(0.0f, -30.0f, 0.0f));
    // The total is 0.95 + 0.1 + 3.95 = 5 s, and 5/20 of 360 degrees is 90. The turn therefore
    // counts from the start, not from the move at 1 s.
    h.advance(3.95);  // 5 s: a quarter turn
    EXPECT_NEAR(glow->localEulerAngles().z, 90.0f, 0.5f);
    h.advance(20.0);  // the turn repeats
    EXPECT_NEAR(glow->localEulerAngles().z, 90.0f, 0.5f);
}

TEST_F(DiamondsShiningTest, StopAnimFreezesTheStarsAndRunsNoPendingStep) {
    shine->startToShine();
    h.advance(1.10);
    shine->stopAnim();
    // At 1.10 s all three stars are shrinking, at about 0.5, 0.64 and 0.79, so the stop interrupts
    // a running tween on each.
    std::vector<float> frozen{scaleOf(0), scaleOf(1), scaleOf(2)};
    h.advance(3.0);
    EXPECT_EQ((std::vector<float>{scaleOf(0), scaleOf(1), scaleOf(2)}), frozen);
    for (GameObject* s : stars) EXPECT_FALSE(engine().tweens().isTweening(*s));
}

TEST_F(DiamondsShiningTest, StartingAgainRestartsEveryStarFromZeroOnce) {
    shine->startToShine();
    h.advance(1.10);
    shine->startToShine();
    EXPECT_EQ(scaleOf(0), 0.0f);
    h.advance(0.40);
    // The old pulse would be at 1.50 s by now, with star 0 near 0.07.
    EXPECT_NEAR(scaleOf(0), 0.5f, kTol) << "the old pulse would pull it elsewhere";
}

TEST_F(DiamondsShiningTest, StarsOutlivingTheEffectStopQuietly) {
    shine->startToShine();
    GameObject& loose = engine().createObject("LooseStar");
    shine->starsList.emplace_back(&loose);
    shine->startToShine();
    engine().destroy(shine);
    // As fourth in the list the loose star grows from 0.35 s to 1.05 s, so 1.5 s goes past the
    // point where its next step is due.
    h.advance(1.5);  // the first pulse ends; its next step must not reach the destroyed component
    EXPECT_FALSE(engine().tweens().isTweening(loose));
}

}  // namespace
}  // namespace q3d
