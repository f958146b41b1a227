/*
 * Drives sliders, toggles and tweens through the UI fixture with simulated touches and stepped
 * time. A touch only takes effect when the harness runs frames, so each press, move or release is
 * followed by frames before anything is checked. Tween tests advance the clock part way and then
 * past the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace q3d::test {
namespace {

struct Controls : UiFixture {};

TEST_F(Controls, SliderFollowsPressAndDragAndClampsAtItsEnds) {
    std::vector<float> seen;
    Slider& s =
        ui::slider(*root, ui::at(0, 0, 800, 80), 0.0f, 10.0f, 5.0f, [&](float v) { seen.push_back(v); });
    s.wholeNumbers = true;
    harness.frames(1);
    // The value maps over the slider's whole 800-unit rectangle.
    touch.touchDown(onScreen({200, 0}));  // 75 %
    harness.frames(1);
    // x = 200 from the centre is (200 + 400) / 800 = 0.75 of the width, so 7.5 on the 0 to 10
    // range.
    EXPECT_FLOAT_EQ(s.value(), 8.0f);     // 7.5 rounded
    touch.touchMove(onScreen({900, 0}));  // past the end
    harness.frames(1);
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    touch.touchUp(onScreen({900, 0}));
    harness.frames(1);
    // One call for the press and one for the drag; releasing at an unchanged value adds none.
    EXPECT_EQ(seen, (std::vector<float>{8.0f, 10.0f}));
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 1.0f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 1.0f);
}

TEST_F(Controls, ToggleFlipsOnClickAndShowsItsCheck) {
    std::vector<bool> seen;
    Toggle& t = ui::toggle(*root, ui::at(0, 0, 120, 120), false, [&](bool on) { seen.push_back(on); });
    harness.frames(1);
    tap(onScreen({0, 0}));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic->enabled());
    tap(onScreen({0, 0}));
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(Controls, FadeTweensCanvasGroupAlphaAndDrawsNothingAtZero) {
    Image& p = ui::panel(*root, ui::at(0, 0, 400, 400), ui::colors::card);
    CanvasGroup& g = ui::group(p.gameObject());
    bool done = false;
    ui::fade(g, 0.0f, 0.5f).onComplete([&] { done = true; });
    harness.advance(0.25);
    // The bounds are wide because the easing is left at its default; only being clearly under way
    // matters.
    EXPECT_GT(g.alpha, 0.2f);
    EXPECT_LT(g.alpha, 0.8f);
    harness.advance(0.4);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(g.alpha, 0.0f);
    // A group at alpha 0 adds no quads at all, rather than invisible ones.
    UiDrawList list;
    UiSystem::instance().buildDrawList(list);
    EXPECT_EQ(list.quadCount(), 0u);
}

TEST_F(Controls, ColourTweenEndsOnTheTargetColour) {
    Image& p = ui::panel(*root, ui::at(0, 0, 400, 400), ui::colors::card);
    ui::colorTo(p, ui::colors::red, 0.3f);
    harness.advance(0.5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.color[i], ui::colors::red[i], 1e-5f);
    ui::fadeTo(p, 0.25f, 0.3f);
    harness.advance(0.5);
    // Only alpha moves; the red from the earlier tween must stay.
    EXPECT_FLOAT_EQ(p.color.a, 0.25f);
    EXPECT_NEAR(p.color.r, ui::colors::red.r, 1e-5f);
}

TEST_F(Controls, TweenOfADestroyedImageStopsQuietly) {
    Image& ring = ui::ring(*root, ui::at(0, 0, 200, 200), ui::colors::gold, 20);
    ring.fillMethod = FillMethod::Radial360;
    ui::fillTo(ring, 0.0f, 1.0f);
    harness.advance(0.2);
    // Destroys the target 0.2 s into a 1 s tween; the advance below runs past its end, so a tween
    // still writing to the image would touch a dead object.
    engine().destroy(&ring.gameObject());
    harness.advance(1.0);
    SUCCEED();
}

}  // namespace
}  // namespace q3d::test
