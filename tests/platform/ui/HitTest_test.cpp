/*
 * Checks which element a touch reaches and whether it counts as a click. The fixture lays two
 * overlapping buttons on the root canvas and counts their clicks; the tests then change order,
 * sorting, groups, state or scale and tap again. Two fixed points do most of the work: one inside
 * both buttons and one inside A alone. Raycasts answer at once, while touches need frames to be
 * processed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/log.h"

namespace q3d::test {
namespace {

struct HitTest : UiFixture {
    int clicksA = 0, clicksB = 0;
    Button* a = nullptr;
    Button* b = nullptr;

    // A covers x from -200 to 200 and B from -100 to 300. B is created last, so it lies on top
    // where they meet.
    HitTest() {
        a = &ui::button(
            *root, "A", [this] { ++clicksA; }, ui::at(0, 0, 400, 200));
        b = &ui::button(
            *root, "B", [this] { ++clicksB; }, ui::at(100, 0, 400, 200));  // overlaps A's right half
        harness.frames(1);
    }
    // x = 100 lies inside both ranges; -150 in the next helper is left of B's edge at -100.
    glm::vec2 overlap() const { return onScreen({100, 0}); }
    glm::vec2 onlyA() const { return onScreen({-150, 0}); }
};

TEST_F(HitTest, LaterSiblingIsHitFirstWhereElementsOverlap) {
    EXPECT_EQ(ui::raycast(overlap()), b->targetGraphic.get());
    tap(overlap());
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);

    a->gameObject().setAsLastSibling();
    tap(overlap());
    EXPECT_EQ(clicksA, 1);
    // Still 1 from the first tap: only the front button gets the click.
    EXPECT_EQ(clicksB, 1);
}

TEST_F(HitTest, HigherSortingCanvasWinsOverHierarchyOrder) {
    GameObject& top = ui::canvas("Overlay", 5);
    int overlayClicks = 0;
    ui::button(
        top, "O", [&] { ++overlayClicks; }, ui::at(-150, 0, 200, 200));
    // The overlay canvas was created after; move it first in the scene: sorting still wins.
    top.setSiblingIndex(0);
    harness.frames(1);
    // The overlay button covers x from -250 to -50, so it lies over this point of A.
    tap(onlyA());
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(HitTest, GroupThatDoesNotBlockRaycastsLetsTouchesThroughToElementsBelow) {
    CanvasGroup& g = ui::group(b->gameObject());
    g.blocksRaycasts = false;
    tap(overlap());
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(HitTest, InactiveAndDisabledGraphicsAreNotHit) {
    // Covers two ways to drop out of hit testing: the whole object inactive, or just the graphic
    // component disabled while its object stays active.
    b->gameObject().setActive(false);
    EXPECT_EQ(ui::raycast(overlap()), a->targetGraphic.get());
    a->targetGraphic->setEnabled(false);
    EXPECT_EQ(ui::raycast(overlap()), nullptr);
}

TEST_F(HitTest, TouchesOutsideTheUiGoToTheWorldAndTouchesOnItAreClaimed) {
    const glm::vec2 empty = onScreen({0, 700});
    touch.touchDown(empty);
    harness.frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::getTouch(0).claimedByUi);
    touch.touchUp(empty);
    // Lets the released touch end before the next one begins at the same spot.
    harness.frames(2);

    // A plain panel with no control still keeps the touch from the world.
    ui::panel(*root, ui::at(0, 700, 300, 300), ui::colors::card);
    touch.touchDown(empty);
    harness.frames(1);
    EXPECT_TRUE(Input::getTouch(0).claimedByUi);
    touch.touchUp(empty);
    harness.frames(2);
}

TEST_F(HitTest, DisabledButtonTakesNoClickAndShowsTheDisabledTint) {
    b->interactable = false;
    harness.frames(1);
    EXPECT_EQ(b->targetGraphic->tint, b->disabledColor);
    tap(overlap());
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(clicksA, 0);  // the disabled button still covers A

    b->interactable = true;
    // B itself is interactable again; the group on its ancestor is enough to block the click.
    ui::group(*root).interactable = false;  // a whole dialog switched off
    tap(overlap());
    EXPECT_EQ(clicksB, 0);
}

TEST_F(HitTest, ClickNeedsReleaseOverTheButtonThatWasPressed) {
    touch.touchDown(onlyA());
    harness.frames(1);
    EXPECT_TRUE(a->isPressed());
    // The press registers in one frame and its tint is checked after a second one.
    harness.frames(1);
    EXPECT_EQ(a->targetGraphic->tint, a->pressedColor);
    touch.touchUp(onScreen({0, 700}));
    harness.frames(2);
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(HitTest, ScaledParentShrinksTheHitArea) {
    GameObject& dialog = ui::element(*root, "Dialog", ui::at(0, -600, 400, 400));
    int clicks = 0;
    ui::button(
        dialog, "C", [&] { ++clicks; }, ui::fill());
    // Half scale turns the 400-unit dialog into 200, reaching 100 from its centre: 150 misses and
    // 90 hits.
    dialog.setLocalScale(glm::vec3(0.5f));
    harness.frames(1);
    tap(onScreen({150, -600}));  // inside the unscaled rectangle only
    EXPECT_EQ(clicks, 0);
    tap(onScreen({90, -600}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, FailingClickHandlerIsLoggedAndInputKeepsWorking) {
    std::vector<std::string> lines;
    const int sink = log::addSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    log::setEnabled(true);
    // Added next to the counting handler from the constructor, and throws when A is clicked.
    a->onClick.subscribe([] { throw std::runtime_error("boom"); });
    tap(onlyA());
    tap(overlap());
    // Removed before the assertions: a failing ASSERT returns at once, and a sink left behind
    // would write into the destroyed local vector.
    log::removeSink(sink);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("boom"), std::string::npos);
    EXPECT_EQ(clicksB, 1);
}

}  // namespace
}  // namespace q3d::test
