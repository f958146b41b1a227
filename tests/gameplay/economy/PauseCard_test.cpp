// The level's pause card carries the settings page's sound and music switches.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "gameplay/GameTimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/headless/TouchDriver.h"
#include "platform/prefs.h"
#include "scenes/LevelHud.h"
#include "storage/GameSettings.h"

namespace q3d::test {
namespace {

// Drives the pause card through real touches on the loaded level, so a switch that is drawn but
// does not react to a finger fails here.
class PauseCardTest : public EconomyFixture {
  protected:
    // A null object ends only this helper, as ASSERT returns from the function it stands in; the
    // calling test goes on to its own checks.
    void tapNamed(const char* name) {
        GameObject* o = engine().activeScene()->find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec2 p = rectTransformOf(*o).screenCenter();
        touch.touchDown(p);
        // One frame passes between press and release, so the scene sees the finger down before it
        // sees it lifted.
        h->frames(1);
        touch.touchUp(p);
        h->frames(2);
    }
    TouchDriver touch;
};

TEST_F(PauseCardTest, TheSoundAndMusicSwitchesFlipTheSettingsOfTheSettingsPage) {
    // The switches start in opposite states, so one test covers on to off and off to on.
    prefs().setInt("sounds", 1);
    prefs().setInt("music", 0);
    loadLevel(GameLevel{5, 120, 3, "0,1,2", 0, 0, 0});
    tapNamed(hudNames::pause);
    ASSERT_TRUE(GameTimeManager::instance->pausePanel->activeSelf());
    tapNamed(hudNames::pauseSound);
    // Each flip is checked twice, in the stored preference and in the settings held in memory,
    // because one could change without the other.
    EXPECT_EQ(prefs().getInt("sounds"), 0);
    EXPECT_FALSE(gameSettings().sounds);
    tapNamed(hudNames::pauseMusic);
    EXPECT_EQ(prefs().getInt("music"), 1);
    EXPECT_TRUE(gameSettings().music);
    EXPECT_TRUE(GameTimeManager::instance->pausePanel->activeSelf()) << "the level stays paused";
}

}  // namespace
}  // namespace q3d::test
