#pragma once
// The level scene's heads-up display and the level clock's panels: the clock, star counter,
// multiplier bar, hint and freeze buttons with their counts, pause, and the pause, lose,
// continue, next-level, black-out and reveal panels. Buttons are wired to the level clock
// and the level manager given here.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class GameTimeManager;
class LevelManager;
class UITextManager;

struct LevelHud {
    Handle<GameObject> topBand, bottomBand;
    Handle<GameObject> multiplierBar;  // hangs under the top band, over the board
    Handle<Text> starText, multiplierText;
    Handle<Image> multiplierFill;
    Handle<Button> hintButton, freezeButton, pauseButton;
    Handle<Button> nextLevelButton, homeButton, claimNewPackButton;
    Handle<GameObject> panels;  // container of the panels, above the HUD
};

// Builds under `canvas`; fills the clock's texts and panels, the level manager's reveal
// panel and the text manager's counter labels.
LevelHud buildLevelHud(GameObject& canvas, GameTimeManager& clock, LevelManager& levels,
                       UITextManager& texts);

// Names the bot and tests look buttons up by.
namespace hudNames {
inline constexpr const char* hint = "HintButton";
inline constexpr const char* freeze = "FreezeButton";
inline constexpr const char* pause = "PauseButton";
inline constexpr const char* clock = "ClockPill";
inline constexpr const char* stars = "StarCounter";
inline constexpr const char* nextLevel = "NextLevelButton";
inline constexpr const char* home = "HomeButton";
inline constexpr const char* claimNewPack = "ClaimNewPackButton";
inline constexpr const char* retry = "RetryButton";            // pause panel: try again (costs a life)
inline constexpr const char* retryLevel = "RetryLevelButton";  // lose panel: restart (free)
inline constexpr const char* failHome = "FailHomeButton";      // lose panel: quit (costs a life)
inline constexpr const char* pauseSound = "PauseSoundSwitch";
inline constexpr const char* pauseMusic = "PauseMusicSwitch";
}  // namespace hudNames

}  // namespace q3d
