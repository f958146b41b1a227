#include <gtest/gtest.h>

#include "UiFixture.h"

namespace q3d::test {
namespace {

// A 600-unit-high list of 20 rows of 100 units with 16 spacing: content 20*100 + 21*16 = 2336.
struct ScrollList : UiFixture {
    ScrollRect* list = nullptr;
    int clicks = 0;
    static constexpr float kContent = 20 * 100 + 21 * 16;
    static constexpr float kView = 600;

    ScrollList() {
        list = &ui::scrollList(*root, ui::at(0, 0, 800, kView));
        for (int i = 0; i < 20; ++i) {
            ui::button(
                list->content->gameObject(), "Row " + std::to_string(i), [this] { ++clicks; },
                ui::at(0, 0, 0, 100));
        }
        // One frame lets the rows be laid out, so each test starts with the content at its full
        // height.
        harness.frames(1);
    }
    float contentTop() const {
        const RectTransform& c = *list->content;
        return c.anchoredPosition().y;  // 0 = top of content at the top of the view
    }
};

TEST_F(ScrollList, StartsAtTheTopWithContentSizedToItsRows) {
    EXPECT_FLOAT_EQ(list->content->size().y, kContent);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
    // The handle covers the visible share of the content: 600 / 2336, about 0.257.
    EXPECT_NEAR(list->verticalScrollbar->size(), kView / kContent, 1e-4f);
    EXPECT_FLOAT_EQ(list->verticalScrollbar->value(), 1.0f);
}

TEST_F(ScrollList, ClampedListStopsAtBothEnds) {
    list->movementType = ScrollRect::MovementType::Clamped;
    // The drag covers 3000 units, well over the 1736 available, so only the clamp can explain the
    // resting place. It starts at -250 because the view ends at -300.
    drag(onScreen({0, -250}), onScreen({0, 2750}));  // far up: towards the end of the list
    harness.frames(60);
    EXPECT_NEAR(contentTop(), kContent - kView, 1e-3f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(list->verticalScrollbar->value(), 0.0f);
    drag(onScreen({0, 250}), onScreen({0, -2750}));
    harness.frames(60);
    EXPECT_NEAR(contentTop(), 0.0f, 1e-3f);
}

TEST_F(ScrollList, ElasticListSpringsBackAfterOverDrag) {
    list->movementType = ScrollRect::MovementType::Elastic;
    drag(onScreen({0, 0}), onScreen({0, -200}));  // pull down past the top
    EXPECT_LT(contentTop(), -10.0f);
    EXPECT_GT(contentTop(), -200.0f);  // held back past the edge
    harness.advance(1.0);
    EXPECT_NEAR(contentTop(), 0.0f, 0.5f);
}

TEST_F(ScrollList, FlingKeepsMovingThenStops) {
    list->movementType = ScrollRect::MovementType::Clamped;
    // The touch is driven by hand to control the speed: 60 units a frame for three frames. The
    // release point equals the last move (-200 + 180 = -20), so letting go adds no distance of its
    // own.
    touch.touchDown(onScreen({0, -200}));
    harness.frames(1);
    for (int i = 1; i <= 3; ++i) {
        touch.touchMove(onScreen({0, -200 + 60.0f * i}));
        harness.frames(1);
    }
    touch.touchUp(onScreen({0, -20}));
    harness.frames(1);
    const float released = contentTop();
    harness.advance(0.2);
    // Further movement after the release can come only from the speed kept from the drag. Clamped
    // mode rules out a spring, and the end of the list is still far away.
    EXPECT_GT(contentTop(), released + 10.0f);
    harness.advance(5.0);
    EXPECT_FLOAT_EQ(list->velocity().y, 0.0f);
}

TEST_F(ScrollList, DraggingFromARowScrollsTheListInsteadOfClicking) {
    drag(onScreen({0, 0}), onScreen({0, 300}));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(contentTop(), 100.0f);
    // A tap after the drag must click again: the drag cancels only its own press.
    tap(onScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollList, RowsOutsideTheViewportTakeNoTouches) {
    // Row 10 sits far below the viewport until the list is scrolled.
    GameObject* row10 = list->content->gameObject().child(10);
    // Row 10 begins about 1176 units down the content and the view shows the first 600. At
    // position 0.5 the content has moved 868 units, which brings the row into view.
    const glm::vec2 p = centerOf(*row10);
    EXPECT_EQ(ui::raycast(p), nullptr);
    list->setVerticalNormalizedPosition(0.5f);
    harness.frames(1);
    // The row has moved on screen, so its centre must be read again.
    const glm::vec2 q = centerOf(*row10);
    EXPECT_EQ(ui::raycast(q), row10->getComponent<Graphic>());
}

TEST_F(ScrollList, SetNormalizedPositionAndScrollbarDragMoveTheContent) {
    list->setVerticalNormalizedPosition(0.0f);
    harness.frames(1);
    EXPECT_NEAR(contentTop(), kContent - kView, 1e-3f);
    list->setVerticalNormalizedPosition(0.5f);
    harness.frames(1);
    EXPECT_NEAR(contentTop(), (kContent - kView) * 0.5f, 0.01f);

    // Drag the scrollbar handle to the top of its bar.
    const RectTransform& bar = rectTransformOf(list->verticalScrollbar->gameObject());
    // The handle's centre is read after the move to 0.5. The drag ends 200 pixels above the bar,
    // so the value also has to stop at 1.
    const glm::vec2 handle = list->verticalScrollbar->handleRect->screenCenter();
    drag(handle, glm::vec2(handle.x, bar.screenCorners()[1].y + 200.0f));
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollList, ShortContentStaysAtTheTop) {
    // Two rows are far shorter than the 600-unit view. The child count is read again after each
    // frame, so the loop ends once the removals have taken effect.
    while (list->content->gameObject().childCount() > 2) {
        GameObject* last = list->content->gameObject().child(list->content->gameObject().childCount() - 1);
        engine().destroy(last);
        harness.frames(1);
    }
    drag(onScreen({0, 0}), onScreen({0, 400}));
    harness.advance(1.0);
    EXPECT_NEAR(contentTop(), 0.0f, 0.5f);
    // A handle filling the whole bar means there is nothing to scroll, and the bar is hidden.
    EXPECT_FLOAT_EQ(list->verticalScrollbar->size(), 1.0f);
    EXPECT_FALSE(list->verticalScrollbar->gameObject().activeSelf());
}

}  // namespace
}  // namespace q3d::test
