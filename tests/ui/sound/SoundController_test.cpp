/*
 * Checks which sounds and vibration pulses SoundController gives for each effect, and how the
 * music, sound and vibration settings govern them. Nothing is really listened to: the fixture
 * subscribes to the audio and haptics events and collects sound names and a pulse count. Tests
 * change the settings, call an effect or let time pass, then compare those records. They also
 * cover registration of the first controller, the limit on repeated failed pairs and the reload of
 * settings on return to the foreground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/prefs.h"
#include "storage/GameSettingsWrite.h"
#include "support/TestHarness.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

class SoundControllerTest : public ::testing::Test {
  protected:
    SoundControllerTest() {
        // Preferences and audio are shared by the whole process, so they are emptied first. The
        // subscriptions come before the controller is created, so that a sound made during its
        // creation would be recorded too.
        prefs().open("");
        prefs().deleteAll();
        audio().reset();
        soundId = audio().played.subscribe([this](const PlayRecord& r) { sounds.push_back(r.name); });
        pulseId = Haptics::pulsed().subscribe([this](HapticPulse) { ++pulses; });
        controller = &SoundController::createInScene();
    }
    // The handlers hold a pointer to this fixture, while the events they listen to live on after
    // it.
    ~SoundControllerTest() override {
        audio().played.unsubscribe(soundId);
        Haptics::pulsed().unsubscribe(pulseId);
    }
    // Leaves the music setting alone; the music test sets that one itself.
    void settings(bool soundsOn, bool vibrateOn) {
        writeGameSettings().sounds = soundsOn;
        writeGameSettings().vibrate = vibrateOn;
    }

    test::Harness h;
    std::vector<std::string> sounds;
    int pulses = 0;
    int soundId = 0;
    int pulseId = 0;
    SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, TheFirstControllerRegistersAsSoundsAndALaterOneDoesNot) {
    EXPECT_EQ(SoundController::instance(), controller);
    EXPECT_EQ(controller->gameObject().name(), "Sounds");
    GameObject& other = engine().createObject("Other");
    other.addComponent<SoundController>();
    EXPECT_EQ(SoundController::instance(), controller);
    EXPECT_EQ(other.name(), "Other");
}

TEST_F(SoundControllerTest, MusicPlaysOverAndOverExactlyWhileItsSettingIsOn) {
    // Counts starts, not playing time: each new run of the clip adds one more "Music" record.
    const auto musicPlays = [this] { return std::count(sounds.begin(), sounds.end(), "Music"); };
    writeGameSettings().music = false;  // the default
    h.advance(1.0);
    EXPECT_EQ(musicPlays(), 0);
    writeGameSettings().music = true;
    h.advance(0.1);
    EXPECT_EQ(musicPlays(), 1);
    ASSERT_TRUE(controller->musicSource->isPlaying());
    // Steps just past the clip's end, where a second start must be recorded.
    h.advance(audio().clipSeconds(controller->musicSource->clip) + 0.1);
    EXPECT_EQ(musicPlays(), 2) << "started again when the loop ends";
    writeGameSettings().music = false;
    h.advance(0.1);
    EXPECT_FALSE(controller->musicSource->isPlaying());
    // A whole clip's length passes with the setting off, long enough for a wrong restart to show.
    h.advance(audio().clipSeconds(controller->musicSource->clip) + 0.1);
    EXPECT_EQ(musicPlays(), 2);
}

struct EffectCase {
    // Holds a pointer to a member function, so the controller is passed as the argument of the
    // call.
    std::function<void(SoundController&)> play;
    const char* sound;
    bool pulses;
};

TEST_F(SoundControllerTest, EachEffectPlaysItsOwnSoundAndOnlyTheRightOnesPulse) {
    const std::vector<EffectCase> cases{
        {&SoundController::playClickEffects, "Click", true},
        {&SoundController::playTimerEffects, "Tick", false},
        {&SoundController::playPlacedEffects, "Place", true},
        {&SoundController::playLevelFailEffects, "LevelFail", true},
        {&SoundController::playCelebrationEffects, "Celebration", true},
        {&SoundController::playLevelStartEffects, "LevelStart", false},
        {&SoundController::playStarEffects, "Star", true},
        {&SoundController::playTimeFreezeEffects, "Freeze", true},
        {&SoundController::playMatchFail2xEffects, "MatchFail", true},
    };
    settings(true, true);
    for (const EffectCase& c : cases) {
        // The records pile up, so they are cleared for every effect; comparing the whole list then
        // proves that one sound was played and no other.
        sounds.clear();
        pulses = 0;
        c.play(*controller);
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound}) << c.sound;
        EXPECT_EQ(pulses, c.pulses ? 1 : 0) << c.sound;
    }
}

TEST_F(SoundControllerTest, WithSoundsOffAndVibrationOnAClickOnlyPulsesAndATickDoesNothing) {
    settings(false, true);
    controller->playClickEffects();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(pulses, 1);
    // A tick never pulses, even with vibration on, so the count stays at the click's 1.
    controller->playTimerEffects();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(pulses, 1);
}

TEST_F(SoundControllerTest, WithVibrationOffNothingPulses) {
    settings(true, false);
    controller->playStarEffects();
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(pulses, 0);
}

TEST_F(SoundControllerTest, TwoFailedPairsInQuickSuccessionGiveOneSoundAndOnePulse) {
    settings(true, true);
    controller->playMatchFail2xEffects();
    // Two frames later the first clip is still playing, so the second call is dropped whole, its
    // pulse included.
    h.frames(2);
    controller->playMatchFail2xEffects();
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(pulses, 1);
    // The wait is taken from the clip's own length, so the test holds if the sound is replaced.
    h.advance(audio().clipSeconds(audio().effect(SoundEffect::MatchFail)) + 0.1);
    controller->playMatchFail2xEffects();
    EXPECT_EQ(sounds.size(), 2u) << "once the first has finished, the next failed pair sounds again";
}

TEST_F(SoundControllerTest, RepeatedClicksRestartTheEffectEachTime) {
    settings(true, false);
    controller->playClickEffects();
    // No time passes between the clicks, yet both are recorded: the limit on failed pairs does not
    // apply to clicks.
    controller->playClickEffects();
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(SoundControllerTest, ReturningToTheForegroundReloadsTheSettings) {
    settings(true, true);
    // Written straight to the preferences, so the stored values differ from those in memory and a
    // reload can be seen.
    prefs().setInt("sounds", 0);
    prefs().setInt("vibrate", 0);
    engine().notifyPause(true);
    EXPECT_TRUE(gameSettings().sounds) << "nothing is read while going to the background";
    engine().notifyPause(false);
    EXPECT_FALSE(gameSettings().sounds);
    EXPECT_FALSE(gameSettings().vibrate);
}

}  // namespace
}  // namespace q3d
