#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "storage/GamePlayMode.h"
#include "support/TestHarness.h"
#include "ui/DialogFit.h"
#include "ui/ScreensSizeManager.h"

namespace q3d {
namespace {

class ScreensSizeManagerTest : public ::testing::Test {
  protected:
    ScreensSizeManagerTest() {
        auto make = [](const char* name, glm::vec3 at) {
            GameObject& o = engine().createObject(name);
            o.setPosition(at);
            return &o;
        };
        strip = make("strip", {0, 0, 0});
        banner = make("banner", {0, 0, 0});
        bottom = make("bottom", {0, 0, 5});
        top = make("top", {0, 0, -5});
        tray = make("tray", {0, 0, 2});
        left = make("left", {-6, 0, 0});
        right = make("right", {6, 0, 0});
        layout = &engine().createObject("sizes").addComponent<ScreensSizeManager>();
        layout->bottomStrip = strip;
        layout->topBanner = banner;
        layout->screenBottomObjects = {bottom};
        layout->screenTopObjects = {top};
        layout->scaleObjs = {tray};
        layout->leftWall = left;
        layout->rightWall = right;
    }

    test::Harness h;
    GameObject *strip, *banner, *bottom, *top, *tray, *left, *right;
    ScreensSizeManager* layout;
};

TEST_F(ScreensSizeManagerTest, ANineByTwentyScreenInTheTripleModeShrinksThePlayAreaByAboutAFifth) {
    layout->applyLayout(1080, 2400, GamePlayMode::MATCH_3X);
    EXPECT_NEAR(tray->localScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(tray->localScale().z, 0.8f, 1e-4);
    EXPECT_NEAR(left->position().x, -6 * 0.8f, 1e-4);
    EXPECT_NEAR(right->position().x, 6 * 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(strip->localPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(banner->localPosition().y, -55.0f);
    EXPECT_FLOAT_EQ(bottom->position().z, 5.5f);
    EXPECT_FLOAT_EQ(top->position().z, -5.55f);
    EXPECT_FLOAT_EQ(tray->position().z, 1.85f);
}

TEST_F(ScreensSizeManagerTest, SixteenByNineIsTheDesignedLayoutAndChangesNothing) {
    layout->applyLayout(1080, 1920, GamePlayMode::MATCH_3X);
    layout->applyLayout(1080, 1920, GamePlayMode::MATCH_2X);
    EXPECT_FLOAT_EQ(tray->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(left->position().x, -6.0f);
    EXPECT_FLOAT_EQ(strip->localPosition().y, 0.0f);
}

TEST_F(ScreensSizeManagerTest, AWideScreenInTheTripleModeSpreadsTheWallsLessThanTheTray) {
    layout->applyLayout(1536, 2048, GamePlayMode::MATCH_3X);  // 4:3, r = 1.333
    const float r = 1.7777778f / (2048.0f / 1536.0f);
    EXPECT_NEAR(tray->localScale().x, r, 1e-4);
    EXPECT_NEAR(right->position().x, 6 * (r - 0.18f), 1e-4);
    EXPECT_FLOAT_EQ(bottom->position().z, 6.5f);
    EXPECT_FLOAT_EQ(banner->localPosition().y, 0.0f);
}

TEST_F(ScreensSizeManagerTest, ThePairModeMovesStripsAndWallsButNeverScalesTheTray) {
    layout->applyLayout(1080, 2400, GamePlayMode::MATCH_2X);
    EXPECT_FLOAT_EQ(tray->localScale().x, 1.0f);
    EXPECT_NEAR(left->position().x, -4.8f, 1e-4);
    EXPECT_FLOAT_EQ(bottom->position().z, 5.2f);
    layout->applyLayout(1536, 2048, GamePlayMode::MATCH_2X);
    EXPECT_FLOAT_EQ(bottom->position().z, 5.2f + 0.9f + 0.6f);
}

TEST(DialogFit, TheFactorIsOneOnSixteenByNineAndBelowOneOnTallerScreens) {
    EXPECT_FLOAT_EQ(dialogAspectFactor(1080, 1920), 1.0f);
    EXPECT_NEAR(dialogAspectFactor(1080, 2400), 0.8f, 1e-5);
    EXPECT_GT(dialogAspectFactor(1536, 2048), 1.0f);
    EXPECT_FLOAT_EQ(dialogAspectFactor(0, 0), 1.0f) << "no screen yet: designed size";
}

}  // namespace
}  // namespace q3d
