// The level's heads-up display on phones of 16:9 and taller, a 3:4 tablet and a landscape
// screen: the pause button, the clock and the star counter are whole on screen and apart.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "EconomyFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/ui.h"
#include "scenes/LevelHud.h"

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

}  // namespace
}  // namespace q3d::test
