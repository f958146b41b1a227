/*
 * Runs a level from spawn to exit. start resets the level and launches a sequence that feeds
 * measured wall-clock time to tick, which spends either the level time or, once that is gone or
 * the bar is full, the continue offer's countdown. The flags stopMainTimer, stopClock and
 * pauseContinueTime, set by the buttons and by the win and loss paths, decide which countdown may
 * move. A win leads through the star claim and a possible reveal or popup to the last screen; a
 * loss ends at the lose panel.
 */
#include "gameplay/GameTimeManager.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "app/AppManager.h"
#include "app/SessionOperations.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/ContinueManager.h"
#include "gameplay/DragController.h"
#include "gameplay/GameCore.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LifeHelper.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "gameplay/triple/EconomyLinks.h"
#include "gameplay/triple/PostWinPopUp.h"
#include "platform/engine/Engine.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/process_reset.h"
#include "storage/GameSettings.h"
#include "storage/LevelRun.h"
#include "storage/PlayerState.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {
// lastTime is static and outlives the scene's manager, so it needs its own reset.
const ProcessResetJoin joinedGameClock(ResetLayer::Gameplay, "GameTimeManager",
                                       [] { GameTimeManager::lastTime = DateTime{}; });

// Anything other than MATCH_2X counts as triple, the same split Restart uses to choose the spawn.
bool levelIsTriple() { return gameSettings().gamePlayMode != GamePlayMode::MATCH_2X; }

SoundController* sounds() { return SoundController::instance(); }

// Whole minutes (hours folded in) and the seconds part of a non-negative time.
std::pair<int, int> minutesSeconds(float seconds) {
    // Part seconds are dropped and hours stay in the minutes: 3725.9 gives 62 and 5.
    const auto whole = static_cast<long long>(std::floor(seconds));
    return {static_cast<int>(whole / 60), static_cast<int>(whole % 60)};
}

}  // namespace

std::string GameTimeManager::startClockText(float seconds) {
    const auto [m, s] = minutesSeconds(std::max(0.0f, seconds));
    return formatMinSec(m, s);
}

std::string GameTimeManager::clockText(float seconds) {
    // The last tick usually overshoots: 0.1 s left minus a 0.2 s step is -0.1, which must still
    // read as zero.
    if (seconds < 0.0f) return "00:00";
    const auto [m, s] = minutesSeconds(seconds);
    return formatMinSecPadded(m, s);
}

void GameTimeManager::setActive(const Handle<GameObject>& panel, bool on) {
    // Panels are optional in the scene; an empty handle is skipped.
    if (panel) panel->setActive(on);
}

void GameTimeManager::setTouchDisable(bool on) {
    if (GameCore::instance) GameCore::instance->isTouchDisable = on;
    // The pair mode has no slot bar: its drag input stops with the level on pause, win and loss.
    if (dragController && !GameCore::instance) dragController->isTouchEnable = !on;
}

// ---- level start ----------------------------------------------------------------------------

void GameTimeManager::awake() { instance = Handle<GameTimeManager>(this); }

void GameTimeManager::onDestroy() {
    // Clears the shared handle only if it still points here, so a manager that has since taken
    // over keeps its place.
    if (instance.get() == this) instance.reset();
}

void GameTimeManager::start() {
    Input::setMultiTouchEnabled(false);
    // Has to come before the clock text below, since it fills timer from secondsToPlay.
    Restart();
    stopMainTimer = false;
    if (timerText) timerText->text = startClockText(timer);
    startSequence(levelStartSequence());
    const int n = playerState().userProfile.curLevel;
    if (levelClearText) levelClearText->text = "Level " + std::to_string(n) + " Clear!";
    if (NextlevelText) NextlevelText->text = "Next Level " + std::to_string(n + 1);
    if (SoundController* s = sounds()) s->playLevelStartEffects();
}

void GameTimeManager::Restart() {
    setTouchDisable(false);
    setActive(losePanel, false);
    setActive(pausePanel, false);
    stopMainTimer = false;
    pauseContinueTime = false;
    stopClock = false;
    // secondsToPlay must already hold the level's length by now.
    timer = secondsToPlay;
    continueTimer = continueTime;
    if (spawnObjectsManager) {
        if (gameSettings().gamePlayMode == GamePlayMode::MATCH_2X) {
            spawnObjectsManager->SpawnObjects_2x();
        } else {
            spawnObjectsManager->SpawnObjects_3x();
        }
    }
    if (dragController) setActive(dragController->toggleWall, true);
    setActive(continuePanel, false);
    setActive(losePanel, false);
}

Task GameTimeManager::levelStartSequence() {
    co_await waitSeconds(2.0);
    // Set after the wait, so the two opening seconds are not charged to the level.
    lastTime = DateTime::utcNow();
    co_await tickSequence();
}

Task GameTimeManager::tickSequence() {
    while (run) {
        const DateTime now = DateTime::utcNow();
        // The real gap is passed on, not tickSeconds: if a tick comes 0.35 s after the last, 0.35
        // s is spent.
        tick((now - lastTime).totalSeconds());
        co_await waitSeconds(tickSeconds);
    }
}

// ---- tick -----------------------------------------------------------------------------------

void GameTimeManager::tick(double dt) {
    if (AdsManager::instance().isAdOnScreen()) {
        // Time under a full-screen ad is not the player's to lose.
        lastTime = DateTime::utcNow();
        return;
    }
    const auto step = static_cast<float>(dt);
    if (!isPaused && !stopMainTimer) {
        if (timer > 0.0f && !isOutOfBox_3x) {
            // Tested inside the branch, so a stopped clock freezes the level time without falling
            // through to the continue offer.
            if (!stopClock) {
                timer -= step;
                adbreakTimer += step;
                soundPlayTimer += step;
                if (timerText) timerText->text = clockText(timer);
                // soundPlayTimer has been filling since the level began, so the first tick at 10 s
                // or less sounds at once, and later ones about a second apart.
                if (soundPlayTimer >= 1.0f && timer <= 10.0f) {
                    if (SoundController* s = sounds()) s->playTimerEffects();
                    soundPlayTimer = 0.0f;
                }
                // The first test looks at timer after the step, so the tick that ends the level
                // asks for no ad. While doShowAdbreak is still set, nothing new is asked, though
                // adbreakTimer keeps counting.
                if (timer > 0.0f && !doShowAdbreak && adbreakTimer >= 10.0f) {
                    adbreakTimer = 0.0f;
                    doShowAdbreak = AdsManager::instance().doShowIntersialForGame(AdPlacements::OnAdBreak);
                }
            }
        } else if (!pauseContinueTime) {
            if (continueTimer > 0.0f) {
                // The panel's own visibility marks the offer as open, so the sound and events of
                // showContinueScreen do not repeat on each tick.
                if (!continuePanel || !continuePanel->activeSelf()) showContinueScreen();
                continueTimer -= step;
                if (continueCircle) continueCircle->fillAmount = continueTimer / continueTime;
                if (continueTimerText) {
                    // Cuts to whole seconds and adds one: 9.8 shows 10, 0.3 shows 1, and an
                    // overshoot below zero also shows 1.
                    const int shown = static_cast<int>(std::max(0.0f, continueTimer)) % 60 + 1;
                    continueTimerText->text = std::to_string(shown);
                }
            }
            // Checked after the subtraction, so the tick that empties the countdown also loses the
            // level. Lose sets stopMainTimer, which keeps later ticks from getting here again.
            if (continueTimer <= 0.0f) Lose();
        }
    }
    // Moves on even while paused or stopped, so time spent that way is not taken off at the next
    // running tick.
    lastTime = DateTime::utcNow();
}

// ---- continue -------------------------------------------------------------------------------

void GameTimeManager::showContinueScreen() {
    if (SoundController* s = sounds()) s->playLevelFailEffects();
    AppManager& app = AppManager::instance();
    if (isOutOfBox_3x) {
        if (continueHeaderText) continueHeaderText->text = "Out of Moves!";
        app.onOutOfBoxes(levelRun().remaintingObjs);
    } else {
        if (continueHeaderText) continueHeaderText->text = "Time's Up!";
        // Time's up is reported once for this object, even if a continue runs out again; a full
        // bar is reported each time the offer opens.
        if (!timesUpEventDone) {
            app.onTimesUp(levelRun().remaintingObjs);
            timesUpEventDone = true;
        }
    }
    links::refreshContinueOffer(continueManager.get());
    setActive(continuePanel, true);
}

void GameTimeManager::Continue() {
    pauseContinueTime = false;
    setActive(continuePanel, false);
    continueTimer = continueTime;
    // A full bar is emptied and the remaining level time kept, so 42 s left stays 42 s. Otherwise
    // the level time is set to continueSeconds.
    if (isOutOfBox_3x && gameSettings().gamePlayMode == GamePlayMode::MATCH_3X) {
        isOutOfBox_3x = false;
        if (GameCore::instance) GameCore::instance->clearPlacedModels();
    } else {
        timer = continueSeconds;
    }
    // A pair matched while the offer was open was not taken as a win then.
    links::winIfCleared(spawnObjectsManager.get(), nullptr, this);
}

// Freezes only the offer's countdown. Continue, Lose and Restart lift it again.
void GameTimeManager::stopContinueTimer() { pauseContinueTime = true; }

// ---- win and loss ---------------------------------------------------------------------------

void GameTimeManager::Win() {
    // An open continue offer holds back the win; Continue checks for it again once the offer is
    // taken.
    if (continuePanel && continuePanel->activeSelf()) return;
    setActive(losePanel, false);
    setActive(continuePanel, false);
    setTouchDisable(true);
    // Keeps the level time still during the delay before claimAfter sets stopMainTimer.
    stopClock = true;
    AppManager::instance().onLevelCompleted(static_cast<int>(timer));
    if (SoundController* s = sounds()) s->playCelebrationEffects();
    for (const Handle<GameObject>& c : {confetti1, confetti2}) {
        if (c) ParticleSystem::burst(c->position(), BurstSettings::confetti());
    }
    startSequence(claimAfter(1.5));
}

Task GameTimeManager::claimAfter(double seconds) {
    co_await waitSeconds(seconds);
    stopMainTimer = true;
    setActive(blackOut, true);
    ClaimStars();
}

void GameTimeManager::ClaimStars() { links::openStarClaim(starManager.get()); }

void GameTimeManager::Lose() {
    // Reported before timer is cleared below: a bar that fills with 42.7 s left sends 42.
    AppManager::instance().onLevelFailed(isOutOfBox_3x, static_cast<int>(timer), levelRun().remaintingObjs);
    stopMainTimer = true;
    continueTimer = 0.0f;
    timer = 0.0f;
    setTouchDisable(true);
    setActive(losePanel, true);
    setActive(continuePanel, false);
    pauseContinueTime = false;
    links::hideFlyingStars(starManager.get());
}

// ---- after the stars ------------------------------------------------------------------------

void GameTimeManager::CheckForUnlockPack() {
    const int unlock = levelRun().gameLevel ? levelRun().gameLevel->unlockObj : 0;
    const int kinds = spawnObjectsManager ? spawnObjectsManager->catalogueSize() : 0;
    // Zero means nothing to unlock, and the value must lie inside the catalogue: with 20 kinds, 1
    // to 19 open the reveal and 20 goes straight to the next screen.
    if (unlock > 0 && unlock < kinds && levelManager) {
        setActive(blackOut, false);
        links::hideStarClaim(starManager.get());
        levelManager->RevealNewItems();
        return;
    }
    // stopClock is still set from Win, so ticks resume without spending the remaining level time.
    stopMainTimer = false;
    showNextScreen();
}

void GameTimeManager::showNextScreen() {
    bool shown = false;
    try {
        // If this throws, shown stays false and the player still gets the last screen instead of
        // being stuck after the win.
        shown = checkAndShowPop();
    } catch (const std::exception& e) {
        log::error(std::string("showNextScreen: ") + e.what());
    }
    if (!shown) showLastScreen();
}

bool GameTimeManager::checkAndShowPop() {
    // A true result means the popup is up and its callback will lead on to showLastScreen. The
    // callback holds a handle and tests it, as this object may be gone by then; the ad block is
    // lifted either way.
    return seams::showPostWinPopUp([self = Handle<GameTimeManager>(this)] {
        setBlockInterstitialAds(false);
        if (self) self->showLastScreen();
    });
}

void GameTimeManager::showLastScreen() {
    // Triple levels stay in the scene and offer the next level there; the pair mode goes back to
    // Main.
    if (levelIsTriple()) {
        setActive(blackOut, false);
        links::hideStarClaim(starManager.get());
        setActive(nextLevelScreen, true);
        return;
    }
    AdsManager::instance().showInterstitial(AdPlacements::OnGameOver);
    engine().loadScene("Main");
}

// ---- buttons --------------------------------------------------------------------------------

void GameTimeManager::Pause() {
    setTouchDisable(true);
    setActive(pausePanel, true);
    // Stops both the level and the continue countdown. isPaused is separate and follows the
    // application's focus.
    stopMainTimer = true;
}

void GameTimeManager::Resume() {
    setTouchDisable(false);
    setActive(losePanel, false);
    setActive(pausePanel, false);
    stopMainTimer = false;
}

void GameTimeManager::LoseLife() {
    AppManager::instance().onlifeUsed(1);
    links::refreshLives(lifeHelper.get());
}

void GameTimeManager::LoadMainMenu() {
    // Leaving by this route costs a life, while onBtnHomeClick takes none.
    LoseLife();
    AdsManager::instance().showInterstitial(AdPlacements::HomeScreen);
    engine().loadScene("Main");
}

void GameTimeManager::ReloadScene() {
    // With no lives left, only the popup opens: no ad is shown and no life is taken.
    if (playerState().userProfile.lives <= 0) {
        setActive(lifePopup, true);
        return;
    }
    AdsManager::instance().showInterstitial(AdPlacements::OnGameReset);
    LoseLife();
    links::unselectAndCheckForBooster(boosterManager.get());
}

void GameTimeManager::restartFromLevelFail() {
    AdsManager::instance().showInterstitial(AdPlacements::OnGameReset);
    // Loads the active scene again by name and takes no life itself.
    if (Scene* s = engine().activeScene()) engine().loadScene(s->name());
}

void GameTimeManager::onBtnNextLevelClick() {
    AdsManager::instance().showInterstitial(AdPlacements::OnGameOver);
    links::unselectAndCheckForBooster(boosterManager.get());
}

void GameTimeManager::onBtnHomeClick() {
    AdsManager::instance().showInterstitial(AdPlacements::OnGameOver);
    engine().loadScene("Main");
}

// ---- focus ----------------------------------------------------------------------------------

void GameTimeManager::onApplicationPause(bool /*paused*/) { lastTime = DateTime::utcNow(); }

void GameTimeManager::onApplicationFocus(bool focused) { isPaused = focused ? false : !isPaused; }

}  // namespace q3d
