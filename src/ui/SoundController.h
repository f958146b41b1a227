#pragma once
// The game's short sound effects and their haptic pulses, one operation per game event.
// Each effect has its own source, so effects overlap and a repeated call restarts its own
// effect. Sounds follow the player's "sounds" setting, pulses the "vibrate" setting, and the
// background music the "music" setting (off unless the player turns it on).
#include "platform/audio.h"
#include "platform/engine/Component.h"

namespace q3d {

class Scene;

class SoundController : public Component {
  public:
    // The controller every caller uses, or nullptr in a scene without one.
    static SoundController* instance();
    // Makes the "Sounds" object of a scene with one source per effect, loaded with the
    // game's synthesised effects.
    static SoundController& createInScene();

    Handle<AudioSource> clickSource;
    Handle<AudioSource> timerSource;
    Handle<AudioSource> placeSource;
    Handle<AudioSource> levelFailSource;
    Handle<AudioSource> celebrSource;
    Handle<AudioSource> levelStartSource;
    Handle<AudioSource> starSource;
    Handle<AudioSource> freezeSource;
    Handle<AudioSource> matchFailSource;
    // The background loop: playing, over and over, exactly while the "music" setting is on.
    Handle<AudioSource> musicSource;

    void playClickEffects();
    void playTimerEffects();
    void playPlacedEffects();
    void playLevelFailEffects();
    void playCelebrationEffects();
    void playLevelStartEffects();
    void playStarEffects();
    void playTimeFreezeEffects();
    // Skipped entirely, pulse included, while the previous failed pair still sounds.
    void playMatchFail2xEffects();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    void play(const Handle<AudioSource>& source, bool pulse);
};

// The click of every dialog button and back key; silent when the scene has no controller.
void playClickSound();

}  // namespace q3d
