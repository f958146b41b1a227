#pragma once
// The panels of stars, boosters, lives, continue and the tutorial, for the level scene
// "NewGameMode" and the home scene "Main". Each builder makes its panels and the
// components that drive them, wires the two together and hands the components to the
// scene's own parts. Call after the scene's HUD, level clock and spawner exist.
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class GameTimeManager;
class SpawnObjectsManager;
class GameCore;
class DragController;
class LevelManager;
class StarManager;
class MultiplierBehavior;
class HintPower;
class FreezePower;
class PowersUpBuyManager;
class BoosterManager;
class BoosterHandler;
class LifeHelper;
class ContinueManager;
class TutorialManager_3x;
class HandDemoManager;
class MergeFeedback;

// What the level scene has built that these panels hook into. Every handle may be empty
// except canvas; an empty one leaves its hook out.
struct TripleSceneParts {
    GameObject* canvas = nullptr;  // the level scene's canvas (1080x1920 reference)
    GameObject* world = nullptr;   // parent of world-space pieces (hand, magnet anchors); null = scene root
    Handle<GameTimeManager> gameTimeManager;
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<GameCore> gameCore;
    Handle<DragController> dragController;
    Handle<LevelManager> levelManager;
    // The level clock's continue panel: the continue offer goes into its card (its last child),
    // and the dialogs built here join the panel's container, above the clock's black-out.
    Handle<GameObject> continuePanel;
    // HUD pieces driven from here.
    Handle<Text> starText;         // the level's star counter
    Handle<Image> multiplierFill;  // the multiplier bar (its fillAmount is set)
    Handle<Text> multiplierText;   // "x" followed by the multiplier
    Handle<Button> hintButton;     // its onClick is wired to HintPower::ClickHintButton
    Handle<Button> freezeButton;   // its onClick is wired to FreezePower::ClickfreezeButton
};

// The components and panels built for a level scene.
struct TripleModeUi {
    Handle<StarManager> starManager;
    Handle<MultiplierBehavior> multiplier;
    Handle<HintPower> hintPower;
    Handle<FreezePower> freezePower;
    Handle<PowersUpBuyManager> powersUpBuyManager;
    Handle<BoosterManager> boosterManager;
    Handle<BoosterHandler> boosterHandler;
    Handle<LifeHelper> lifeHelper;
    Handle<ContinueManager> continueManager;
    Handle<TutorialManager_3x> tutorial;
    Handle<HandDemoManager> handDemo;
    Handle<MergeFeedback> mergeFeedback;  // the slot bar's is wired here; the platform's by its scene
    Handle<GameObject> claimStarsPanel;   // StarManager's claim panel (SaveStars / video button)
    Handle<GameObject> lifePanel;         // the lives dialog
    Handle<GameObject> boosterScreen;     // the pre-level booster screen
};

// Builds the level scene's panels (claim stars, hint and freeze buy dialogs, pre-level
// booster screen, lives dialog, continue offer, tutorial caption and hand) and their
// components, and hands them to the level's parts: GameCore.starManager / multiplier,
// GameTimeManager.starManager / lifeHelper / continueManager / boosterManager / lifePopup
// (= lifePanel) / boosterPopup (= boosterScreen), SpawnObjectsManager.boosterHandler.
// One call per level scene.
TripleModeUi buildTripleModeUi(const TripleSceneParts& parts);

// The components and panels built for the home scene.
struct HomeBoosterUi {
    Handle<BoosterManager> boosterManager;  // the play control calls boosterManager->CheckForBooster()
    Handle<LifeHelper> lifeHelper;          // a lives counter may call lifeHelper->CheckLives()
    Handle<GameObject> boosterScreen;
    Handle<GameObject> lifePanel;
};

// Builds the home scene's pre-level booster screen and lives dialog under `canvas`.
HomeBoosterUi buildHomeBoosterUi(GameObject& canvas);

// Names of the buttons built here, for the bot and tests.
namespace tripleUiNames {
inline constexpr const char* claimStars = "ClaimStarsButton";
inline constexpr const char* claimStarsVideo = "ClaimStarsVideoButton";
inline constexpr const char* buyHints = "BuyHintsButton";
inline constexpr const char* buyFreezes = "BuyFreezesButton";
inline constexpr const char* magnet = "MagnetButton";
inline constexpr const char* extraTime = "ExtraTimeButton";
inline constexpr const char* boosterPlay = "BoosterPlayButton";
inline constexpr const char* lifeBuy = "LifeBuyButton";
inline constexpr const char* lifeVideo = "LifeVideoButton";
inline constexpr const char* continueBuy = "ContinueBuyButton";
inline constexpr const char* continueVideo = "ContinueVideoButton";
inline constexpr const char* continueNoThanks = "ContinueNoThanksButton";
}  // namespace tripleUiNames

}  // namespace q3d
