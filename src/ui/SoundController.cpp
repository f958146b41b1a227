/*
 * Builds a scene's sound sources, registers one controller for callers to find, and turns game
 * events into a sound and, for most of them, a haptic pulse. Effects go through one private step
 * that reads the settings at each call, so a changed switch counts from the next effect. Music is
 * not tied to events: each update compares the setting with what the source is doing and starts or
 * stops it.
 */
#include "ui/SoundController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log.h"
#include "storage/GameSettings.h"
#include "storage/Utillites.h"

namespace q3d {
namespace {

// The local static is built on first use and outlives any scene, so a controller has to give up
// its registration when it is destroyed.
Handle<SoundController>& registered() {
    static Handle<SoundController> controller;
    return controller;
}

}  // namespace

SoundController* SoundController::instance() { return registered().get(); }

SoundController& SoundController::createInScene() {
    GameObject& root = engine().createObject("Sounds");
    SoundController& controller = root.addComponent<SoundController>();
    // Borrowing root by reference is enough, because the lambda is only called before this
    // function returns. Each source sits on its own child object of root.
    auto source = [&root](const char* name, SoundEffect effect) {
        AudioSource& s = engine().createObject(name, &root).addComponent<AudioSource>();
        s.clip = audio().effect(effect);
        return Handle<AudioSource>(&s);
    };
    controller.clickSource = source("Click", SoundEffect::Click);
    controller.timerSource = source("Timer", SoundEffect::Tick);
    controller.placeSource = source("Place", SoundEffect::Place);
    controller.levelFailSource = source("LevelFail", SoundEffect::LevelFail);
    controller.celebrSource = source("Celebration", SoundEffect::Celebration);
    controller.levelStartSource = source("LevelStart", SoundEffect::LevelStart);
    controller.starSource = source("Star", SoundEffect::Star);
    controller.freezeSource = source("Freeze", SoundEffect::Freeze);
    controller.matchFailSource = source("MatchFail", SoundEffect::MatchFail);
    // Its clip is made when music first plays: most sessions never turn it on.
    AudioSource& music = engine().createObject("Music", &root).addComponent<AudioSource>();
    music.volume = 0.35f;
    controller.musicSource = Handle<AudioSource>(&music);
    return controller;
}

void SoundController::awake() {
    // The first controller to wake keeps the registration. A later one still loads the settings,
    // but instance() goes on returning the first.
    if (!registered()) {
        registered() = Handle<SoundController>(this);
        gameObject().setName("Sounds");
    }
    if (!Utillites::loadSettings()) log::error("SoundController: the default settings are not on disk");
}

void SoundController::update() {
    AudioSource* music = musicSource.get();
    if (!music) return;
    const bool wanted = gameSettings().music;
    if (wanted && !music->isPlaying()) {
        // A clip of 0 means none has been made yet; later starts reuse the one stored here.
        if (music->clip == 0) music->clip = audio().effect(SoundEffect::Music);
        music->play();  // from the start again: the loop ends where it begins
    } else if (!wanted && music->isPlaying()) {
        music->stop();
    }
}

void SoundController::onDestroy() {
    // A controller that never held the registration must not clear the one in use.
    if (registered().get() == this) registered().reset();
}

void SoundController::onApplicationPause(bool paused) {
    // Back in the foreground: the settings page may have changed the switches meanwhile.
    if (!paused && !Utillites::loadSettings())
        log::error("SoundController: the default settings are not on disk");
}

void SoundController::play(const Handle<AudioSource>& source, bool pulse) {
    const GameSettings& settings = gameSettings();
    // Sound and pulse are checked separately: with sounds off and vibrate on, the player still
    // feels the pulse.
    if (settings.sounds) {
        if (AudioSource* s = source.get()) s->play();
    }
    if (pulse && settings.vibrate) Haptics::lightImpact();
}

void SoundController::playClickEffects() { play(clickSource, true); }
void SoundController::playTimerEffects() { play(timerSource, false); }
void SoundController::playPlacedEffects() { play(placeSource, true); }
void SoundController::playLevelFailEffects() { play(levelFailSource, true); }
void SoundController::playCelebrationEffects() { play(celebrSource, true); }
void SoundController::playLevelStartEffects() { play(levelStartSource, false); }
void SoundController::playStarEffects() { play(starSource, true); }
void SoundController::playTimeFreezeEffects() { play(freezeSource, true); }

void SoundController::playMatchFail2xEffects() {
    // Only a sounding source blocks the call. With sounds off nothing gets started, so repeated
    // calls each give a pulse if vibrate is on.
    if (AudioSource* s = matchFailSource.get(); s && s->isPlaying()) return;
    play(matchFailSource, true);
}

void playClickSound() {
    if (SoundController* s = SoundController::instance()) s->playClickEffects();
}

}  // namespace q3d
