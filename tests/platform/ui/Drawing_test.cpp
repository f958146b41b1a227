/*
 * Checks what UI elements turn into: quads, fill data and clipped batches in the draw list, and
 * glyph positions from text layout. Image tests set up an element, build the draw list and read
 * its vertices, while text tests ask the Text for its layout and need no draw list. Positions are
 * given in canvas units from the parent's centre with y upwards, and onScreen converts them where
 * vertices are compared. The UTF-8 test stands apart and uses no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/engine/ui/TextLayout.h"

namespace q3d::test {
namespace {

struct Drawing : UiFixture {
    // Reused by repeated builds within one test; each build replaces the earlier contents.
    UiDrawList list;
    void build() { UiSystem::instance().buildDrawList(list); }
    // The screen box of quad i.
    UiRect quad(std::size_t i) const {
        // A quad is four vertices in a row, so quad i starts at i * 4. The box grows from the
        // first corner by minimum and maximum, so the corner order doesn't matter.
        UiRect r{list.vertices[i * 4].position, list.vertices[i * 4].position};
        for (std::size_t k = 0; k < 4; ++k) {
            r.min = glm::min(r.min, list.vertices[i * 4 + k].position);
            r.max = glm::max(r.max, list.vertices[i * 4 + k].position);
        }
        return r;
    }
};

struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    UiRect expected;  // canvas units of the drawn quad, image at (0,0) size 400 x 200
};

// WithParamInterface adds the parameter to a fixture that already derives from a GoogleTest class.
class FillAmount : public Drawing, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmount, LinearFillsCropTheQuadFromTheirOrigin) {
    const FillCase c = GetParam();
    Image& img = ui::panel(*root, ui::at(0, 0, 400, 200), ui::colors::green, 30);
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    build();
    ASSERT_EQ(list.quadCount(), 1u);
    const UiRect r = quad(0);
    EXPECT_NEAR(r.min.x, onScreen(c.expected.min).x, 0.01f);
    EXPECT_NEAR(r.min.y, onScreen(c.expected.min).y, 0.01f);
    EXPECT_NEAR(r.max.x, onScreen(c.expected.max).x, 0.01f);
    EXPECT_NEAR(r.max.y, onScreen(c.expected.max).y, 0.01f);
    // The rounded shape stays the full panel's: only the quad is cut.
    EXPECT_FLOAT_EQ(list.vertices[0].shape.x, 200.0f);
    // The shape holds half sizes, 400 / 2 and 200 / 2, even where the quad is only 100 units wide.
    // Taken from the cut quad, the rounded corners would move inwards with the fill.
    EXPECT_FLOAT_EQ(list.vertices[0].shape.y, 100.0f);
}

// Left at 0.25 keeps 400 * 0.25 = 100 units, x from -200 to -100. Top at 0.1 keeps 200 * 0.1 = 20
// units, y from 80 to 100. None ignores the amount, and 1.7 is held to a full image.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillAmount,
    ::testing::Values(
        FillCase{FillMethod::None, 0, 0.3f, {{-200, -100}, {200, 100}}},
        FillCase{FillMethod::Horizontal, Image::OriginHorizontal::Left, 0.25f, {{-200, -100}, {-100, 100}}},
        FillCase{FillMethod::Horizontal, Image::OriginHorizontal::Right, 0.25f, {{100, -100}, {200, 100}}},
        FillCase{FillMethod::Vertical, Image::OriginVertical::Bottom, 0.5f, {{-200, -100}, {200, 0}}},
        FillCase{FillMethod::Vertical, Image::OriginVertical::Top, 0.1f, {{-200, 80}, {200, 100}}},
        FillCase{FillMethod::Horizontal, 0, 1.7f, {{-200, -100}, {200, 100}}}));

TEST_F(Drawing, RadialFillCarriesAmountOriginAndDirectionAndEmptyDrawsNothing) {
    Image& ring = ui::ring(*root, ui::at(0, 0, 300, 300), ui::colors::gold, 24);
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = Image::Origin360::Top;
    ring.fillAmount = 0.4f;
    build();
    ASSERT_EQ(list.quadCount(), 1u);
    const glm::vec4 f = list.vertices[0].fill;
    EXPECT_FLOAT_EQ(f.x, 1.0f);
    EXPECT_FLOAT_EQ(f.y, 0.4f);
    // The start angle is in radians, with the top at a quarter turn, pi / 2.
    EXPECT_NEAR(f.z, 3.14159265f / 2, 1e-5f);
    EXPECT_FLOAT_EQ(f.w, -1.0f);                       // clockwise
    EXPECT_FLOAT_EQ(list.vertices[0].shape.w, 24.0f);  // drawn as a ring

    ring.fillAmount = 0.0f;
    // Builds into the list that already held one quad, so 0 also shows that the old quad was
    // cleared.
    build();
    EXPECT_EQ(list.quadCount(), 0u);
}

TEST_F(Drawing, FillToTweenEmptiesTheRingOverItsDuration) {
    Image& ring = ui::ring(*root, ui::at(0, 0, 300, 300), ui::colors::gold, 24);
    ring.fillMethod = FillMethod::Radial360;
    // Linear easing makes the halfway value predictable: 1 s of 2 s leaves half the ring, within a
    // small allowance for frame steps.
    ui::fillTo(ring, 0.0f, 2.0f).ease(Ease::Linear);
    harness.advance(1.0);
    EXPECT_NEAR(ring.fillAmount, 0.5f, 0.02f);
    harness.advance(1.5);
    EXPECT_FLOAT_EQ(ring.fillAmount, 0.0f);
}

TEST_F(Drawing, MaskedChildrenShareAClippedBatch) {
    ScrollRect& s = ui::scrollList(*root, ui::at(0, 0, 600, 400));
    ui::panel(s.content->gameObject(), ui::at(0, 0, 0, 100), ui::colors::card);
    ui::panel(*root, ui::at(0, 600, 100, 100), ui::colors::red);  // after the list, unclipped
    harness.frames(1);
    build();
    // Stops here if there are fewer batches, since index 1 is read next. The clipped rows need a
    // batch of their own between the unclipped drawing before and after them.
    ASSERT_GE(list.batches.size(), 3u);
    const UiBatch& rows = list.batches[1];
    EXPECT_TRUE(rows.clipped);
    // The clip box is the list's 600 x 400 rectangle around the centre, so its corners are (-300,
    // -200) and (300, 200).
    EXPECT_NEAR(rows.clip.min.x, onScreen({-300, -200}).x, 0.01f);
    EXPECT_NEAR(rows.clip.max.y, onScreen({300, 200}).y, 0.01f);
    EXPECT_FALSE(list.batches.back().clipped);
}

struct AlignCase {
    TextAnchor anchor;
    float x;  // expected pen x of the first glyph (canvas units, relative to the box centre)
    float baseline;
};

class TextAlignment : public Drawing, public ::testing::WithParamInterface<AlignCase> {};

// Built-in font: advance 0.55 em, ascent 0.8, descent 0.2. "abcd" at 100 is 220 wide, 100 tall.
TEST_P(TextAlignment, NineAnchorsPlaceTheLineInTheBox) {
    Text& t = ui::label(*root, "abcd", 100, GetParam().anchor, ui::at(0, 0, 600, 400));
    const TextLayout l = t.layout();
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_NEAR(l.glyphs[0].pen.x, GetParam().x, 0.01f);
    EXPECT_NEAR(l.glyphs[0].pen.y, GetParam().baseline, 0.01f);
}

// Across, the 220-wide line starts at -300, at -220 / 2 = -110 or at 300 - 220 = 80. Down, the
// baseline lies 80 below the line's top: 200 - 80 = 120 for upper and 50 - 80 = -30 for middle.
// For lower it is 20 above the bottom, -200 + 20 = -180.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, -300, 120},
                                           AlignCase{TextAnchor::UpperCenter, -110, 120},
                                           AlignCase{TextAnchor::UpperRight, 80, 120},
                                           AlignCase{TextAnchor::MiddleLeft, -300, -30},
                                           AlignCase{TextAnchor::MiddleCenter, -110, -30},
                                           AlignCase{TextAnchor::MiddleRight, 80, -30},
                                           AlignCase{TextAnchor::LowerLeft, -300, -180},
                                           AlignCase{TextAnchor::LowerCenter, -110, -180},
                                           AlignCase{TextAnchor::LowerRight, 80, -180}));

TEST_F(Drawing, TextWrapsAtWordsAndBreaksLongWords) {
    Text& t = ui::label(*root, "aa bb cc", 100, TextAnchor::UpperLeft, ui::at(0, 0, 300, 600));
    TextLayout l = t.layout();
    EXPECT_EQ(l.lineCount, 2);  // "aa bb" is 110+30+110 = 250; "cc" goes below
    t.lineSpacing = 1.5f;
    l = t.layout();
    // Lines are 115 apart at size 100, so a spacing of 1.5 gives 172.5, negative because y points
    // up.
    EXPECT_NEAR(l.glyphs.back().pen.y - l.glyphs.front().pen.y, -1.5f * 115.0f, 0.01f);

    t.text = "abcdefghij";  // 550 wide in a 300 box: broken between characters
    l = t.layout();
    // Five characters take 275 and a sixth would need 330, so the word splits five and five.
    EXPECT_EQ(l.lineCount, 2);
    t.wrap = false;
    EXPECT_EQ(t.layout().lineCount, 1);
    EXPECT_NEAR(t.preferredWidth(), 550.0f, 0.01f);
    t.text = "one\ntwo\nthree";
    // Wrapping is still off here: explicit line breaks count regardless.
    EXPECT_EQ(t.layout().lineCount, 3);
}

TEST_F(Drawing, BestFitPicksTheLargestSizeThatFits) {
    Text& t = ui::label(*root, "Continue playing", 100, TextAnchor::MiddleCenter, ui::at(0, 0, 400, 100));
    t.bestFit = true;
    t.minSize = 10;
    t.maxSize = 100;
    t.wrap = false;
    const float size = t.shownFontSize();
    // 16 characters: 15 * 0.55 + 0.3 = 8.55 em must fit 400 units.
    EXPECT_EQ(size, std::floor(400.0f / 8.55f));
    t.text = "OK";
    // "OK" would fit the width at a much larger size, but maxSize caps it at 100.
    EXPECT_EQ(t.shownFontSize(), 100.0f);
}

TEST_F(Drawing, ClipOverflowDropsLinesBelowTheBox) {
    Text& t = ui::label(*root, "a\nb\nc\nd", 100, TextAnchor::UpperLeft, ui::at(0, 0, 600, 250));
    EXPECT_EQ(t.layout().lineCount, 4);
    t.clipOverflow = true;
    EXPECT_EQ(t.layout().lineCount, 2);  // 100 + 115 = 215 fits, a third line needs 330
}

TEST(Utf8, DecodesValidTextAndReplacesBrokenBytes) {
    EXPECT_EQ(decodeUtf8("aé€😀"), (std::u32string{U'a', U'é', U'€', U'😀'}));
    // A lead byte with nothing after it becomes one replacement character. In the two cases below
    // each rejected byte gets its own, so two and three of them come out.
    EXPECT_EQ(decodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::u32string{U'\uFFFD', U'\uFFFD'}));                 // overlong '/'
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::u32string{U'\uFFFD', U'\uFFFD', U'\uFFFD'}));  // surrogate
    EXPECT_EQ(encodeUtf8(decodeUtf8("aé€😀")), "aé€😀");
}

}  // namespace
}  // namespace q3d::test
