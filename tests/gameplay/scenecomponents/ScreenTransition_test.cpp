/*
 * Checks a panel that slides into its place when it is switched on and jumps back to its starting
 * point when it is switched off. The panel is built inactive and its offset, duration and ease are
 * set first, so activating it in a test starts the first slide.
 */
#include <gtest/gtest.h>

#include "gameplay/ScreenTransitionEffect.h"
#include "gameplay/TransitionHelper.h"
#include "platform/engine/Engine.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

class ScreenTransitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        panel = &engine().createObject("Panel");
        panel->setActive(false);
        panel->setLocalPosition({10.0f, 20.0f, 0.0f});
        ScreenTransitionEffect& effect = panel->addComponent<ScreenTransitionEffect>();
        effect.offset = {0.0f, -200.0f, 0.0f};
        effect.duration = 0.3f;
        effect.ease = Ease::Linear;
        panel->addComponent<TransitionHelper>();
    }
    float y() const { return panel->localPosition().y; }

    test::Harness h{0.01};
    GameObject* panel = nullptr;
};

TEST_F(ScreenTransitionTest, ShowingSlidesInAndHidingParksItForTheNextEntrance) {
    panel->setActive(true);
    // The start is the designed 20 plus the offset of -200.
    EXPECT_FLOAT_EQ(y(), -180.0f);
    h.advance(0.15);
    // Half of 0.3 s covers 100 of the 200 units: -180 + 100 = -80.
    EXPECT_NEAR(y(), -80.0f, 2.0f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(y(), 20.0f);

    panel->setActive(false);
    EXPECT_FLOAT_EQ(y(), -180.0f);
    EXPECT_FALSE(engine().tweens().isTweening(*panel));

    panel->setActive(true);
    h.advance(0.35);
    EXPECT_EQ(panel->localPosition(), glm::vec3(10.0f, 20.0f, 0.0f)) << "the designed place is kept";
}

TEST_F(ScreenTransitionTest, HidingHalfWayCancelsTheSlide) {
    panel->setActive(true);
    h.advance(0.1);
    // A third of the slide is done here, near -113, so both resuming and freezing would miss -180.
    panel->setActive(false);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(y(), -180.0f);
}

TEST_F(ScreenTransitionTest, TheEntranceRunsWhileTheGameIsPaused) {
    // Game time stands still, so the slide must run on unscaled time.
    engine().setTimeScale(0.0);
    panel->setActive(true);
    h.advance(0.35);
    EXPECT_FLOAT_EQ(y(), 20.0f);
}

}  // namespace
}  // namespace q3d
