/*
 * Checks how far ScreensSizeManager moves and scales the canvas strips and the play-area objects
 * for a screen size and game mode, together with the aspect factors of DialogFit. The fixture
 * hands plain objects at known positions to the component's public fields; a test calls
 * applyLayout and reads the positions back from the same objects. Shifts add up across calls on
 * one fixture, so the order of the calls is part of the expected numbers. The safe-area test
 * instead builds real canvas elements and a camera, because its distances are measured in screen
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/ui.h"
#include "storage/GamePlayMode.h"
#include "support/TestHarness.h"
#include "support/TopDownCamera.h"
#include "ui/DialogFit.h"
#include "ui/ScreensSizeManager.h"

namespace q3d {
namespace {

// The strip and the banner start at 0, so their localPosition after a call is the shift itself.
// The other two start off zero, at z 5 for bottom and z 2 for tray, and their expected values
// include that start.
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
        tray = make("tray", {0, 0, 2});
        layout = &engine().createObject("sizes").addComponent<ScreensSizeManager>();
        layout->bottomStrip = strip;
        layout->topBanner = banner;
        layout->screenBottomObjects = {bottom};
        layout->scaleObjs = {tray};
    }

    test::Harness h;
    GameObject *strip, *banner, *bottom, *tray;
    ScreensSizeManager* layout;
};

// The factor is 16:9 over the screen's own height to width: 1.7778 / (2400 / 1080) = 0.8. From
// their starts, bottom moves by +0.5 in z and tray by -0.15.
TEST_F(ScreensSizeManagerTest, ANineByTwentyScreenInTheTripleModeShrinksThePlayAreaByAboutAFifth) {
    layout->applyLayout(1080, 2400, GamePlayMode::MATCH_3X);
    EXPECT_NEAR(tray->localScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(tray->localScale().z, 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(strip->localPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(banner->localPosition().y, -55.0f);
    EXPECT_FLOAT_EQ(bottom->position().z, 5.5f);
    EXPECT_FLOAT_EQ(tray->position().z, 1.85f);
}

TEST_F(ScreensSizeManagerTest, SixteenByNineIsTheDesignedLayoutAndChangesNothing) {
    // Both modes run on the same objects, so a shift left by either call would show in the checks.
    layout->applyLayout(1080, 1920, GamePlayMode::MATCH_3X);
    layout->applyLayout(1080, 1920, GamePlayMode::MATCH_2X);
    EXPECT_FLOAT_EQ(tray->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(strip->localPosition().y, 0.0f);
}

TEST_F(ScreensSizeManagerTest, AWideScreenInTheTripleModeGrowsTheShelfAndLowersIt) {
    layout->applyLayout(1536, 2048, GamePlayMode::MATCH_3X);  // 4:3, r = 1.333
    // The factor is 1.7778 / 1.3333 = 1.3333, above one because the screen is squatter than 16:9.
    // Bottom goes from 5 to 6.5, and the banner stays where it was.
    const float r = 1.7777778f / (2048.0f / 1536.0f);
    EXPECT_NEAR(tray->localScale().x, r, 1e-4);
    EXPECT_FLOAT_EQ(bottom->position().z, 6.5f);
    EXPECT_FLOAT_EQ(banner->localPosition().y, 0.0f);
}

TEST_F(ScreensSizeManagerTest, ALandscapeScreenIsLaidOutAsAThreeByFourTablet) {
    layout->applyLayout(1280, 720, GamePlayMode::MATCH_3X);
    // Used as it is, 1280x720 has a height to width of 0.5625 and would give 1.7778 / 0.5625 =
    // 3.16. A 4:3 ratio takes its place, so the results equal those of the 1536x2048 screen.
    const float tablet = 1.7777778f / (4.0f / 3.0f);
    EXPECT_NEAR(tray->localScale().x, tablet, 1e-4) << "not the landscape factor of 3.16";
    EXPECT_FLOAT_EQ(bottom->position().z, 6.5f);
}

TEST_F(ScreensSizeManagerTest, ThePairModeMovesTheStripsAndThePlatformButNeverScalesIt) {
    layout->applyLayout(1080, 2400, GamePlayMode::MATCH_2X);
    EXPECT_FLOAT_EQ(tray->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bottom->position().z, 5.2f);
    // The second call starts from where the first left the object: 5 + 0.2 = 5.2, then 0.9 + 0.6
    // more gives 6.7. Resetting the positions inside applyLayout would change this number.
    layout->applyLayout(1536, 2048, GamePlayMode::MATCH_2X);
    EXPECT_FLOAT_EQ(bottom->position().z, 5.2f + 0.9f + 0.6f);
}

TEST(DialogFit, TheFactorIsOneOnSixteenByNineAndBelowOneOnTallerScreens) {
    EXPECT_FLOAT_EQ(dialogAspectFactor(1080, 1920), 1.0f);
    EXPECT_NEAR(dialogAspectFactor(1080, 2400), 0.8f, 1e-5);
    EXPECT_GT(dialogAspectFactor(1536, 2048), 1.0f);
    // A zero size has no ratio to divide by, so it yields the neutral factor.
    EXPECT_FLOAT_EQ(dialogAspectFactor(0, 0), 1.0f) << "no screen yet: designed size";
    EXPECT_FLOAT_EQ(layoutAspectFactor(1080, 1920), 1.0f);
    EXPECT_NEAR(layoutAspectFactor(1080, 2400), 0.8f, 1e-5);
    EXPECT_NEAR(layoutAspectFactor(1920, 1080), 1.7777778f / (4.0f / 3.0f), 1e-5) << "landscape: as a tablet";
}

// A banner's edge: the strips and the objects beside them move clear of it by exactly its
// height on the screen, whatever the canvas scale and the camera.
TEST(ScreensSizeManagerSafeArea, TheBottomAndTopRowsMoveClearOfACoveredEdge) {
    test::Harness h;
    screen().width = 540;
    screen().height = 960;
    Camera& cam = test::topDownCamera();
    cam.fieldOfView = 60.0f;
    GameObject& canvas = ui::canvas();
    GameObject& strip = ui::element(canvas, "BottomStrip", ui::bottomBand(220.0f));
    GameObject& band = ui::element(canvas, "TopBand", ui::topBand(250.0f));
    GameObject& mark = ui::element(canvas, "UiSlot0", ui::at(0, 0, 10, 10));
    GameObject& tray = engine().createObject("Tray");
    tray.setPosition({0, 1, -8});
    GameObject& wall = engine().createObject("BottomWall");
    wall.setPosition({0, 1, -6});
    auto& layout = engine().createObject("sizes").addComponent<ScreensSizeManager>();
    layout.bottomStrip = Handle<GameObject>(&strip);
    layout.topBanner = Handle<GameObject>(&band);
    layout.screenBottomObjects = {Handle<GameObject>(&tray)};
    layout.bottomWalls = {Handle<GameObject>(&wall)};
    layout.pinnedMarks = {{Handle<GameObject>(&mark), Handle<GameObject>(&tray)}};
    // Both screen positions are taken before keepSafeArea, which moves the objects they are read
    // from.
    const glm::vec3 wallBefore = cam.worldToScreenPoint(wall.position());
    const glm::vec3 trayBefore = cam.worldToScreenPoint(tray.position());

    layout.keepSafeArea({50.0f, 50.0f});
    // Pinned after the tray has moved, since the checks compare the mark with the tray's final
    // place on the screen.
    layout.pinMarks();

    // The canvas is drawn at half scale here, so 50 screen pixels are 50 / 0.5 = 100 canvas units.
    EXPECT_FLOAT_EQ(strip.localPosition().y, 100.0f) << "50 px at half the designed scale";
    EXPECT_FLOAT_EQ(band.localPosition().y, -100.0f);
    const glm::vec2 markAt = rectTransformOf(mark).screenCenter();
    EXPECT_NEAR(markAt.x, cam.worldToScreenPoint(tray.position()).x, 0.5f) << "the mark sits over its slot";
    EXPECT_NEAR(markAt.y, cam.worldToScreenPoint(tray.position()).y, 0.5f);
    const glm::vec3 trayAfter = cam.worldToScreenPoint(tray.position());
    EXPECT_NEAR(trayAfter.y - trayBefore.y, 50.0f, 0.01f);
    EXPECT_NEAR(trayAfter.z, trayBefore.z, 1e-3f) << "at its own depth";
    EXPECT_NEAR(tray.position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(cam.worldToScreenPoint(wall.position()).y - wallBefore.y, 50.0f, 0.01f)
        << "the tray stays clear of it";

    // Empty insets do not undo the earlier shift: the strip stays at 100 and does not return to 0.
    layout.keepSafeArea({});
    EXPECT_FLOAT_EQ(strip.localPosition().y, 100.0f) << "nothing covered: nothing moves";
    // The screen is state shared by the whole process; left at 540x960 it would carry over into
    // later tests.
    screen() = Screen{};
}

}  // namespace
}  // namespace q3d
