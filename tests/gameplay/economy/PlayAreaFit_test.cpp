// The play area on every screen shape the layout fits: the shipped first levels drop their
// objects, and once they have settled every object lies on the board between the walls and is
// drawn inside the board's free rectangle (under the HUD, above the shelf or the platform, on
// the screen), whatever the seed.
#include <gtest/gtest.h>

#include <string>

#include "EconomyFixture.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "scenes/BoardReport.h"
#include "scenes/TrayFit.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerStateWrite.h"

namespace q3d::test {
namespace {

// Both tests hand their game mode and scene to one shared check, which runs 7 screen sizes x 6
// levels x 4 seeds, or 168 loads for each mode. Mode, screen size, seed and level are global state
// and are set before each load, because the scene is built from them. After the objects have had
// time to settle, the check reads the walls, camera and spawner of that load and tests each object
// against them.
class PlayAreaFitTest : public EconomyFixture {};

float wallX(const char* name) {
    const GameObject* o = engine().activeScene()->find(name);
    // A missing wall is reported without stopping, since GoogleTest's ASSERT macros cannot be used
    // in a function that returns a value. The 0 only lets the test carry on.
    EXPECT_NE(o, nullptr) << name;
    return o ? o->position().x : 0.0f;
}

float wallZ(const char* name) {
    const GameObject* o = engine().activeScene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->position().z : 0.0f;
}

// Loads the first shipped levels of the mode at every size and seed and checks each settled object.
void expectEverySettledObjectInside(Harness& h, int mode, const char* scene) {
    writeGameSettings().gamePlayMode = mode;
    for (const glm::ivec2 size :
         {glm::ivec2{540, 960}, glm::ivec2{720, 1280}, glm::ivec2{1080, 1920}, glm::ivec2{600, 1300},
          glm::ivec2{1536, 2048}, glm::ivec2{1200, 1600}, glm::ivec2{1280, 720}}) {
        screen().width = size.x;
        screen().height = size.y;
        for (int level = 1; level <= 6; ++level) {
            for (unsigned seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " level " +
                             std::to_string(level) + " seed " + std::to_string(seed));
                gameRandom().seed(seed);
                writePlayerState().userProfile.curLevel = level;
                h.load(scene);
                h.advance(4.0);  // dropped, fallen and still; the drop pen is gone
                const float left = wallX("LeftWall"), right = wallX("RightWall");
                const float near = wallZ("BottomWall"), far = wallZ("TopWall");
                const Camera* cam = Camera::main();
                ASSERT_NE(cam, nullptr);
                auto* spawner = engine().findObjectOfType<SpawnObjectsManager>();
                ASSERT_NE(spawner, nullptr);
                int seen = 0;
                for (const auto* list : {&spawner->activeDraggablesA, &spawner->activeDraggablesB,
                                         &spawner->activeDraggablesC}) {
                    for (const Handle<Draggable>& d : *list) {
                        if (!d || !d->gameObject().activeInHierarchy()) continue;
                        ++seen;
                        const glm::vec3 p = d->gameObject().position();
                        const std::string what = d->gameObject().name() + " at " + std::to_string(p.x) + "," +
                                                 std::to_string(p.y) + "," + std::to_string(p.z);
                        EXPECT_TRUE(left < p.x && p.x < right && near < p.z && p.z < far) << what;
                        EXPECT_LT(p.y, 3.0f) << what;
                        const glm::vec3 s = cam->worldToScreenPoint(p);
                        EXPECT_TRUE(s.x > 0 && s.x < static_cast<float>(size.x) && s.y > 0 &&
                                    s.y < static_cast<float>(size.y))
                            << what;
                    }
                }
                EXPECT_GT(seen, 0) << "the level dropped nothing";
                const TrayFit* tray = engine().findObjectOfType<TrayFit>();
                ASSERT_NE(tray, nullptr);
                EXPECT_EQ(measureBoard(*spawner, *tray).outside, 0);
            }
        }
    }
}

TEST_F(PlayAreaFitTest, EverySettledObjectOfTheFirstTripleLevelsLiesBetweenTheWallsAndOnScreen) {
    expectEverySettledObjectInside(*h, GamePlayMode::MATCH_3X, "NewGameMode");
}

// The pair mode has its own scene, but its objects are read from the same three spawner lists.
TEST_F(PlayAreaFitTest, EverySettledObjectOfTheFirstPairLevelsLiesBetweenTheWallsAndOnScreen) {
    expectEverySettledObjectInside(*h, GamePlayMode::MATCH_2X, "Game");
}

}  // namespace
}  // namespace q3d::test
