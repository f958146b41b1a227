#include <gtest/gtest.h>

#include "UiFixture.h"

namespace q3d::test {
namespace {

// Both axes use EXPECT, so a wrong x does not hide a wrong y. The pixel comparisons below pass a
// wider tolerance of 0.05.
void expectNear(const glm::vec2& a, const glm::vec2& b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// The scale is height / 1920 and the canvas width is the window width / scale. A 1080 x 2340
// window gives 1.21875 and a canvas of about 886.2 x 1920 units.
struct WindowCase {
    int width, height;
    float scale;  // pixels per canvas unit
    glm::vec2 canvasSize;
};

class CanvasScaling : public ::testing::TestWithParam<WindowCase> {};

// The canvas keeps 1920 units of height; its width follows the window's aspect.
TEST_P(CanvasScaling, CanvasMatchesHeightAndCornerElementsHugTheirCorner) {
    const WindowCase c = GetParam();
    Harness harness;
    screen() = Screen{c.width, c.height};
    GameObject& canvas = ui::canvas();
    const Canvas& cv = *canvas.getComponent<Canvas>();
    EXPECT_NEAR(cv.scaleFactor(), c.scale, 1e-4f);
    expectNear(cv.size(), c.canvasSize, 0.05f);

    Image& badge =
        ui::panel(canvas, ui::corner(TextAnchor::UpperRight, {-40, -40}, {200, 100}), ui::colors::red);
    // Corners run from the lower left: [0] lower left, [1] upper left, [2] upper right.
    const auto corners = badge.rectTransform().screenCorners();
    // Upper-right corner 40 units in from the window's upper-right corner.
    expectNear(corners[2], glm::vec2(c.width, c.height) - glm::vec2(40.0f * c.scale), 0.05f);
    expectNear(corners[0], corners[2] - glm::vec2(200, 100) * c.scale, 0.05f);

    // The inset is in canvas units, so it shrinks with the window: 50 units are 25 pixels at scale
    // 0.5.
    Image& full = ui::image(canvas, ui::fill(50), ui::colors::card);
    const auto f = full.rectTransform().screenCorners();
    expectNear(f[0], glm::vec2(50.0f * c.scale), 0.05f);
    expectNear(f[2], glm::vec2(c.width, c.height) - glm::vec2(50.0f * c.scale), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaling,
    ::testing::Values(WindowCase{540, 960, 0.5f, {1080, 1920}}, WindowCase{1080, 1920, 1.0f, {1080, 1920}},
                      WindowCase{1080, 2340, 2340.0f / 1920.0f, {1920.0f * 1080 / 2340, 1920}},
                      WindowCase{1536, 2048, 2048.0f / 1920.0f, {1920.0f * 1536 / 2048, 1920}}));

TEST(CanvasScalingMatch, MatchWidthKeeps1080UnitsAcross) {
    Harness harness;
    screen() = Screen{1080, 2340};
    GameObject& canvas = ui::canvas();
    Canvas& cv = *canvas.getComponent<Canvas>();
    // 0 matches the width alone: 1080 / 1080 = 1, and the spare height becomes extra units (2340).
    // Matching the height would give 1.21875 here.
    cv.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(cv.scaleFactor(), 1.0f, 1e-5f);
    expectNear(cv.size(), {1080, 2340});
}

// With the origin at the parent's centre, the parent spans -500..500 across and -300..300 up.
// Expected rectangles are measured from there, not from a corner.
struct PlaceCase {
    const char* name;
    Place place;
    UiRect parentUnits;  // the child's rectangle in its parent's units (parent 1000 x 600, pivot centred)
};

class Anchors : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Anchors, ChildRectangleFollowsAnchorsPivotAndOffsets) {
    Harness harness;
    screen() = Screen{1080, 1920};
    GameObject& canvas = ui::canvas();
    GameObject& parent = ui::element(canvas, "Parent", ui::at(0, 0, 1000, 600));
    GameObject& child = ui::element(parent, "Child", GetParam().place);
    RectTransform& rt = rectTransformOf(child);
    // localToParent carries the child's own rect, which is relative to its pivot, into the
    // parent's space. The result can then be compared whatever pivot the place helper chose.
    const UiRect r = affine::bounds(rt.localToParent(), rt.rect());
    expectNear(r.min, GetParam().parentUnits.min);
    expectNear(r.max, GetParam().parentUnits.max);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Anchors,
    ::testing::Values(PlaceCase{"centred", ui::at(100, 50, 200, 100), {{0, 0}, {200, 100}}},
                      PlaceCase{"stretched with inset", ui::fill(20), {{-480, -280}, {480, 280}}},
                      PlaceCase{"uneven insets", ui::fill(10, 20, 30, 40), {{-490, -280}, {470, 260}}},
                      PlaceCase{"lower-left corner",
                                ui::corner(TextAnchor::LowerLeft, {10, 10}, {100, 50}),
                                {{-490, -290}, {-390, -240}}},
                      PlaceCase{"middle-right edge",
                                ui::corner(TextAnchor::MiddleRight, {0, 0}, {100, 50}),
                                {{400, -25}, {500, 25}}},
                      PlaceCase{"top band", ui::topBand(120, 10), {{-490, 170}, {490, 290}}},
                      PlaceCase{"bottom band", ui::bottomBand(80), {{-500, -300}, {500, -220}}}),
    [](const auto& testCase) {
        std::string n = testCase.param.name;
        for (char& ch : n) {
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(RectTransformOffsets, SetOffsetsRoundTripsAndSetSizeKeepsAnchors) {
    Harness harness;
    screen() = Screen{1080, 1920};
    GameObject& canvas = ui::canvas();
    GameObject& parent = ui::element(canvas, "Parent", ui::at(0, 0, 1000, 600));
    RectTransform& rt = rectTransformOf(ui::element(parent, "Child", ui::fill()));
    // A pivot away from the centre makes the position differ from the middle of the offsets, so
    // the round trip also proves that the pivot is taken into account.
    rt.pivot = {0.0f, 1.0f};
    rt.setOffsets({30, 40}, {-50, -60});
    expectNear(rt.offsetMin(), {30, 40});
    expectNear(rt.offsetMax(), {-50, -60});
    // 1000 - 30 - 50 = 920 across and 600 - 40 - 60 = 500 up.
    expectNear(rt.size(), {920, 500});
    // The child is still stretched between its anchors, so the requested size has to be reached
    // through the offsets, with the anchors left at the parent's edges.
    rt.setSize({400, 300});
    expectNear(rt.size(), {400, 300});
    expectNear(rt.anchorMax, {1, 1});
}

// A dialog scaled by a tween shrinks around its pivot, children included.
TEST(RectTransformTweens, ScaleAndMoveTweensAnimateUiElements) {
    Harness harness;
    screen() = Screen{1080, 1920};
    GameObject& canvas = ui::canvas();
    Image& dialog = ui::panel(canvas, ui::at(0, 0, 800, 600), ui::colors::card);
    Image& inner = ui::image(dialog.gameObject(), ui::corner(TextAnchor::UpperLeft, {0, 0}, {100, 100}),
                             ui::colors::red);
    // Both tweens run on the same object at once and last 0.2 s. Advancing 0.5 s goes past their
    // end, so final values are compared, not a moment in between.
    engine().tweens().scaleTo(dialog.gameObject(), glm::vec3(0.5f), 0.2f);
    engine().tweens().moveLocal(dialog.gameObject(), glm::vec3(1800, 0, 0), 0.2f);
    harness.advance(0.5);
    const auto c = inner.rectTransform().screenCorners();
    // Dialog centre at (540 + 1800, 960); its upper-left corner 200 x 150 pixels away.
    expectNear(c[1], glm::vec2(540 + 1800 - 200, 960 + 150), 0.05f);
    // The child's 100 units halve with the dialog although no tween touches the child itself.
    expectNear(c[2] - c[1], glm::vec2(50, 0), 0.05f);
}

TEST(LayoutGroups, RowsStackTopDownWithSpacingAndContentFitsThem) {
    Harness harness;
    screen() = Screen{1080, 1920};
    GameObject& canvas = ui::canvas();
    // The band starts with no height, so the height checked below can come only from the layout.
    GameObject& list = ui::element(canvas, "List", ui::topBand(0));
    LayoutGroup& layout = list.addComponent<LayoutGroup>();
    layout.spacing = 10;
    layout.paddingTop = 20;
    layout.paddingBottom = 30;
    layout.paddingLeft = layout.paddingRight = 40;
    GameObject& a = ui::element(list, "A", ui::at(0, 0, 50, 100));
    GameObject& hidden = ui::element(list, "Hidden", ui::at(0, 0, 50, 500));
    // An inactive row must cost neither its 500 units nor a second spacing of 10.
    hidden.setActive(false);
    GameObject& b = ui::element(list, "B", ui::at(0, 0, 50, 60));
    layout.layoutNow();
    const RectTransform& listRt = rectTransformOf(list);
    EXPECT_FLOAT_EQ(listRt.size().y, 20 + 100 + 10 + 60 + 30);
    const RectTransform& art = rectTransformOf(a);
    const RectTransform& brt = rectTransformOf(b);
    const UiRect ra = affine::bounds(art.localToParent(), art.rect());
    const UiRect rb = affine::bounds(brt.localToParent(), brt.rect());
    // Row tops are measured down from the list's upper edge, in the list's own space.
    const float top = listRt.rect().max.y;
    EXPECT_FLOAT_EQ(ra.max.y, top - 20);
    // B starts below the top padding, row A and one spacing: 20 + 100 + 10 = 130.
    EXPECT_FLOAT_EQ(rb.max.y, top - 130);
    // Rows are stretched to the width between the side paddings, so the 50 units A was made with
    // are replaced.
    EXPECT_FLOAT_EQ(ra.width(), 1080 - 80);
}

}  // namespace
}  // namespace q3d::test
