// The gesture rule: a press that moves past the slop is a drag, never a press, and its first
// clear direction picks the control that owns it.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace q3d::test {
namespace {

TEST(DragAxisTest, AMoveHasAnAxisOnlyPastTenDensityIndependentPixels) {
    const struct Case {
        float dpi;
        glm::vec2 move;
        DragAxis axis;
    } cases[] = {
        {160, {10, 0}, DragAxis::None},  // the slop itself is still a press
        {160, {10.5f, 0}, DragAxis::Horizontal},
        {160, {7, -7}, DragAxis::None},       // 9.9 pixels
        {160, {8, 8}, DragAxis::Horizontal},  // a perfect diagonal is horizontal
        {160, {3, -11}, DragAxis::Vertical},
        {320, {19, 0}, DragAxis::None},  // a denser screen: 20 pixels
        {320, {0, 21}, DragAxis::Vertical},
    };
    const Screen saved = screen();
    for (const Case& c : cases) {
        screen().dpi = c.dpi;
        EXPECT_EQ(dragAxisOf({300, 300}, glm::vec2(300, 300) + c.move), c.axis)
            << c.dpi << " dpi, " << c.move.x << "," << c.move.y;
    }
    screen() = saved;
}

struct DragRule : UiFixture {
    int clicks = 0;
    Button* button = nullptr;
    ScrollRect* list = nullptr;
    Button* row = nullptr;

    DragRule() {
        button = &ui::button(
            *root, "Alone", [this] { ++clicks; }, ui::at(0, 600, 400, 200));
        list = &ui::scrollList(*root, ui::at(0, -300, 800, 600));
        for (int i = 0; i < 20; ++i) {
            Button& b = ui::button(
                list->content->gameObject(), "Row", [this] { ++clicks; }, ui::at(0, 0, 0, 100));
            if (i == 1) row = &b;
        }
        harness.frames(1);
    }
    float scrolled() const { return list->content->anchoredPosition().y; }
    // Down at `from`, moves through `path`, up at the last point; `during` runs before the up.
    void press(const glm::vec2& from, std::initializer_list<glm::vec2> path,
               const std::function<void()>& during) {
        touch.touchDown(from);
        harness.frames(1);
        glm::vec2 at = from;
        for (const glm::vec2& step : path) {
            at = from + step;
            touch.touchMove(at);
            harness.frames(1);
        }
        during();
        touch.touchUp(at);
        harness.frames(2);
    }
};

TEST_F(DragRule, APressThatTravelsPastTheSlopClicksNothingEvenWhenItEndsOnTheButton) {
    const glm::vec2 centre = centerOf(button->gameObject());
    press(centre, {{6, 0}, {0, 0}}, [] {});
    EXPECT_EQ(clicks, 1) << "a wobble within the slop is still a tap";
    press(centre, {{0, 40}, {0, 0}}, [&] {
        EXPECT_FALSE(button->isPressed()) << "the press was cancelled when it became a drag";
        EXPECT_FALSE(ui::dragTakenByControl(0)) << "no control drags here: gestures may take it";
    });
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragRule, TheFirstClearDirectionDecidesWhetherTheListOrNobodyTakesTheDrag) {
    const glm::vec2 onRow = centerOf(row->gameObject());
    press(onRow, {{0, 40}, {0, 200}}, [&] { EXPECT_TRUE(ui::dragTakenByControl(0)); });
    EXPECT_GT(scrolled(), 150.0f) << "vertical: the list scrolls";
    list->setVerticalNormalizedPosition(1.0f);
    harness.frames(1);

    // Horizontal first: the vertical list leaves it, even when the finger then goes up.
    press(onRow, {{40, 0}, {60, 200}}, [&] { EXPECT_FALSE(ui::dragTakenByControl(0)); });
    EXPECT_FLOAT_EQ(scrolled(), 0.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DragRule, ASliderTakesEveryMoveOfAPressThatBeganOnItWhateverItsDirection) {
    Slider& s = ui::slider(*root, ui::at(0, 300, 800, 80), 0.0f, 1.0f, 0.0f);
    harness.frames(1);
    const glm::vec2 left = onScreen({-400, 300});
    press(left, {{0, 30}, {400, 30}}, [&] { EXPECT_TRUE(ui::dragTakenByControl(0)); });
    EXPECT_NEAR(s.value(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace q3d::test
