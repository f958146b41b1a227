// The level's heads-up display on phones of 16:9 and taller, a 3:4 tablet and a landscape
// screen: the pause button, the clock and the star counter are whole on screen and apart, and
// the freeze's frost frames the screen clear of the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "gameplay/FreezePower.h"
#include "gameplay/GameTimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/ui.h"
#include "scenes/LevelHud.h"
#include "storage/PlayerStateWrite.h"

namespace q3d::test {
namespace {

class HudLayoutTest : public EconomyFixture {};

struct ScreenBox {
    glm::vec2 lo;
    glm::vec2 hi;
};

ScreenBox boxOf(const char* name) {
    GameObject* o = engine().activeScene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    const std::array<glm::vec2, 4> c = rectTransformOf(*o).screenCorners();
    return {glm::min(c[0], c[2]), glm::max(c[0], c[2])};
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

TEST_F(HudLayoutTest, ThePauseButtonClockAndStarCounterAreWholeOnScreenAndApart) {
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{600, 1300}, glm::ivec2{1080, 2400},
                                  glm::ivec2{1536, 2048}, glm::ivec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        screen().width = size.x;
        screen().height = size.y;
        loadLevel(GameLevel{5, 120, 3, "0,1,2", 0, 0, 0});
        const std::array<ScreenBox, 3> boxes{boxOf(hudNames::pause), boxOf(hudNames::clock),
                                             boxOf(hudNames::stars)};
        for (const ScreenBox& b : boxes) {
            EXPECT_GE(b.lo.x, 0.0f);
            EXPECT_LE(b.hi.x, static_cast<float>(size.x));
            EXPECT_LE(b.hi.y, static_cast<float>(size.y));
        }
        EXPECT_FALSE(overlap(boxes[0], boxes[1])) << "pause and clock";
        EXPECT_FALSE(overlap(boxes[1], boxes[2])) << "clock and star counter";
    }
}

// Where the clock's colon and last digit stand, in the label's own units.
struct ClockGlyphs {
    std::string text;
    float colon = 0.0f;
    float last = 0.0f;
    float right = 0.0f;
};

ClockGlyphs clockGlyphs() {
    const Text& t = *GameTimeManager::instance->timerText;
    const TextLayout l = t.layout();
    ClockGlyphs g{t.text};
    for (const PlacedGlyph& p : l.glyphs) {
        if (p.character == U':') g.colon = p.pen.x;
    }
    if (!l.glyphs.empty()) g.last = l.glyphs.back().pen.x;
    g.right = l.endPen.x;
    return g;
}

// "1:30" before the first tick and "01:29" after it: the digits keep their places, and the
// widest time stays inside the pill, clear of its icon.
TEST_F(HudLayoutTest, TheClocksDigitsStayInPlaceFromBeforeTheFirstTickOn) {
    setRows({GameLevel{5, 90, 3, "0,1,2", 0, 0, 0}});
    writePlayerState().userProfile.curLevel = 5;
    h->load("NewGameMode");
    h->advance(1.0);
    const ClockGlyphs before = clockGlyphs();
    ASSERT_EQ(before.text, "1:30");
    h->advance(1.3);
    const ClockGlyphs first = clockGlyphs();
    ASSERT_EQ(first.text, "01:29");
    h->advance(10.0);
    const ClockGlyphs later = clockGlyphs();
    ASSERT_EQ(later.text, "01:19");
    for (const ClockGlyphs& g : {first, later}) {
        SCOPED_TRACE(g.text);
        EXPECT_NEAR(g.colon, before.colon, 0.01f);
        EXPECT_NEAR(g.last, before.last, 0.01f);
        EXPECT_NEAR(g.right, before.right, 0.01f);
    }

    Text& t = *GameTimeManager::instance->timerText;
    t.text = "00:00";
    const TextLayout widest = t.layout();
    const UiRect box = t.rectTransform().rect();
    ASSERT_FALSE(widest.glyphs.empty());
    EXPECT_GE(widest.glyphs.front().pen.x, box.min.x) << "runs into the clock's icon";
    EXPECT_LE(widest.endPen.x, box.max.x + 0.01f);
}

// The freeze's frost frames what the player sees: at every screen shape, with the banner at
// the bottom, at the top or not there, all of it stays on screen and off the banner, and its
// edges still meet the banner (or the screen's edge) with no gap.
TEST_F(HudLayoutTest, TheFrostFramesTheScreenAboveTheBannerAtEveryShape) {
    enum class Banner { Bottom, Top, None };
    for (const glm::ivec2 size :
         {glm::ivec2{540, 960}, glm::ivec2{1080, 1920}, glm::ivec2{1200, 1600}, glm::ivec2{1280, 720}}) {
        for (const Banner banner : {Banner::Bottom, Banner::Top, Banner::None}) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " banner " +
                         std::to_string(static_cast<int>(banner)));
            screen().width = size.x;
            screen().height = size.y;
            const float strip = 50.0f * static_cast<float>(size.y) / 960.0f;
            const ScreenInsets covered{banner == Banner::Top ? strip : 0.0f,
                                       banner == Banner::Bottom ? strip : 0.0f};
            reserveScreenEdges("banner", covered);
            loadLevel(GameLevel{5, 120, 3, "0,1,2", 0, 0, 0});
            writePlayerState().userProfile.timeFreeze = 1;
            FreezePower& freeze = *engine().activeScene()->findObjectOfType<FreezePower>(true);
            freeze.ClickfreezeButton();
            ASSERT_TRUE(freeze.freezeImage->activeInHierarchy());

            std::vector<Image*> parts;
            freeze.freezeImage->getComponentsInChildren(parts);
            ASSERT_FALSE(parts.empty());
            const float bottom = covered.bottom;
            const float top = static_cast<float>(size.y) - covered.top;
            float lowest = top;
            float highest = bottom;
            for (const Image* part : parts) {
                const std::array<glm::vec2, 4> c = part->rectTransform().screenCorners();
                const glm::vec2 lo = glm::min(c[0], c[2]);
                const glm::vec2 hi = glm::max(c[0], c[2]);
                EXPECT_GE(lo.x, -0.5f) << part->gameObject().name();
                EXPECT_LE(hi.x, static_cast<float>(size.x) + 0.5f) << part->gameObject().name();
                EXPECT_GE(lo.y, bottom - 0.5f) << part->gameObject().name() << " under the banner";
                EXPECT_LE(hi.y, top + 0.5f) << part->gameObject().name() << " over the banner";
                lowest = std::min(lowest, lo.y);
                highest = std::max(highest, hi.y);
            }
            EXPECT_NEAR(lowest, bottom, 0.5f) << "a gap under the frost";
            EXPECT_NEAR(highest, top, 0.5f) << "a gap over the frost";
            reserveScreenEdges("banner", {});
        }
    }
}

}  // namespace
}  // namespace q3d::test
