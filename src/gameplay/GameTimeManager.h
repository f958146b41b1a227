#pragma once
// The level's clock and referee: starts the level and the spawn, counts the level time down
// every 0.2 s of wall-clock time, asks for an ad break every 10 s of running time, offers a
// continue when time is up or the bar is full, and runs the win and loss sequences.
#include <string>

#include "platform/datetime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace q3d {

class SpawnObjectsManager;
class DragController;
class LevelManager;
class LifeHelper;
class ContinueManager;
class BoosterManager;
class StarManager;

class GameTimeManager : public Component {
  public:
    static inline Handle<GameTimeManager> instance;
    static inline DateTime lastTime;

    float secondsToPlay = 0.0f;
    float timer = 0.0f;
    bool stopClock = false;
    bool stopMainTimer = false;
    bool isPaused = false;
    bool pauseContinueTime = false;
    bool isOutOfBox_3x = false;
    bool doShowAdbreak = false;
    bool outOfBoxRv = true;
    bool timesUpRv = true;
    bool timesUpEventDone = false;
    bool run = true;
    float soundPlayTimer = 0.0f;
    float continueTime = 10.0f;
    float continueTimer = 0.0f;
    float adbreakTimer = 0.0f;

    Handle<Text> timerText, continueTimerText, levelClearText, NextlevelText, continueHeaderText;
    Handle<GameObject> pausePanel, losePanel, continuePanel, nextLevelScreen, blackOut, lifePopup,
        boosterPopup;
    Handle<Image> continueCircle;
    Handle<GameObject> confetti1, confetti2;  // burst points of the win confetti

    Handle<LifeHelper> lifeHelper;
    Handle<ContinueManager> continueManager;
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<DragController> dragController;
    Handle<BoosterManager> boosterManager;
    Handle<LevelManager> levelManager;
    Handle<StarManager> starManager;

    static constexpr double tickSeconds = 0.2;
    static constexpr float continueSeconds = 60.0f;  // time given by a time's-up continue

    // Called by the slot bar, the platform, the continue offer, the stars and the reveal.
    void Win();
    void showContinueScreen();
    void Continue();
    void stopContinueTimer();
    void CheckForUnlockPack();
    void showNextScreen();
    void Restart();

    // Buttons of the level scene.
    void Pause();
    void Resume();
    void LoadMainMenu();
    void ReloadScene();
    void restartFromLevelFail();
    void onBtnNextLevelClick();
    void onBtnHomeClick();

    // One tick of dt wall-clock seconds (the tick sequence calls it every 0.2 s).
    void tick(double dt);
    void Lose();
    void LoseLife();
    void ClaimStars();
    void showLastScreen();
    bool checkAndShowPop();

    // "1:30" before the first tick, "01:29" after it.
    static std::string startClockText(float seconds);
    static std::string clockText(float seconds);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

  private:
    Task levelStartSequence();
    Task tickSequence();
    Task claimAfter(double seconds);
    void setTouchDisable(bool on);
    void setActive(const Handle<GameObject>& panel, bool on);
};

}  // namespace q3d
