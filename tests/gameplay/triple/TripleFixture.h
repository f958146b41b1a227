#pragma once
// A small triple-mode level for tests: the real slot bar, spawner, clock, level manager,
// stars and multiplier over a catalogue of plain boxes (kind i is named "kind<i>"), the
// camera 20 units above the origin, seven slots, the packaged database, a virtual clock.
#include <string>
#include <vector>

#include "gameplay/DragController.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameLevel.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/GameFixture.h"

namespace q3d::test {

class TripleFixture : public GameFixture {
  public:
    static constexpr int kKinds = 64;

  protected:
    void SetUp() override;

    // Replaces level rows of the triple table, then loads the level scene at `level`.
    void loadLevel(const GameLevel& row, int curLevel = 0);
    void setRows(const std::vector<GameLevel>& rows);

    // The copy of `kind` from list 0 (A), 1 (B) or 2 (C), activated on the field at x.
    Draggable& put(int kind, int list, float x = 0.0f, float z = 3.0f);
    // Places an object into the bar as a tap would, then lets the placement finish.
    void place(Draggable& d);
    // The bar as kind names.
    std::vector<std::string> bar() const;
    GameCore* core = nullptr;
    GameTimeManager* clock = nullptr;
    SpawnObjectsManager* spawner = nullptr;
    LevelManager* levels = nullptr;
    StarManager* stars = nullptr;
    MultiplierBehavior* multiplier = nullptr;
    Button* hint = nullptr;
};

}  // namespace q3d::test
