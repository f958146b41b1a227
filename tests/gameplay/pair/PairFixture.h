#pragma once
// A small pair-mode level for tests: the real drag controller, platform (trigger volume, two
// places, fusion centre, trapdoor with its two door animators), spawner, clock, level
// manager, stars, multiplier and hint over a catalogue of plain boxes (kind i is named
// "kind<i>"), the camera 20 units above the origin, the packaged database, a virtual clock
// with one physics step per frame.
#include <memory>
#include <vector>

#include "gameplay/Animator.h"
#include "gameplay/DragController.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/HintPower.h"
#include "gameplay/MatchManager.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "platform/headless/TouchDriver.h"
#include "storage/GameLevel.h"
#include "support/GameFixture.h"

namespace q3d::test {

class PairFixture : public GameFixture {
  public:
    static constexpr int kKinds = 16;
    static constexpr float kPlatformZ = -7.0f;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces pair-mode level rows (by level number), then loads the level at `curLevel`.
    void loadLevel(const GameLevel& row, int curLevel = 0);
    void setRows(const std::vector<GameLevel>& rows);
    // Loads a level and takes every spawned object off the field, for hand-placed tests.
    void loadEmptyLevel(int objCount = 3);

    // The copy of `kind` from list 0 (A) or 1 (B), active and resting on the floor at (x, z).
    Draggable& put(int kind, int list, float x, float z, float y = 0.5f);
    // Drops the object straight onto the platform at x (it falls into the trigger volume).
    Draggable& drop(int kind, int list, float x);
    glm::vec2 screenOf(const glm::vec3& world) const;

    std::unique_ptr<TouchDriver> touch;
    DragController* dc = nullptr;
    MatchManager* platform = nullptr;
    GameTimeManager* clock = nullptr;
    SpawnObjectsManager* spawner = nullptr;
    StarManager* stars = nullptr;
    MultiplierBehavior* multiplier = nullptr;
    HintPower* hintPower = nullptr;
    Animator* leftDoor = nullptr;
    Animator* rightDoor = nullptr;
    Button* hint = nullptr;
};

}  // namespace q3d::test
