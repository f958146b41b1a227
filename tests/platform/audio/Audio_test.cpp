/*
 * Checks the sound effects first as plain samples and then as voices being played. The sample
 * tests call synthesize directly and need no player. The AudioFixture tests play through the
 * shared audio() object, which is reset before and after each of them, and read back what the
 * AudioRecorder caught. Time passes through harness.advance, so a voice ends on the virtual clock
 * and not after a real wait. The device tests cover the hand-over of samples to a device and the
 * fallback when the named driver does not exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/headless/AudioRecorder.h"
#include "support/TestHarness.h"

namespace q3d::test {
namespace {

// Written out by hand, so a new effect has to be added here to be covered. Music is left out
// because it runs for more than 8 seconds and has limits of its own.
constexpr SoundEffect kAllEffects[] = {
    SoundEffect::Click,      SoundEffect::Tick,      SoundEffect::Place,  SoundEffect::Pop,
    SoundEffect::Whoosh,     SoundEffect::Chime,     SoundEffect::Star,   SoundEffect::Celebration,
    SoundEffect::LevelStart, SoundEffect::LevelFail, SoundEffect::Freeze, SoundEffect::MatchFail};

// The members are built before the constructor body and destroyed after the destructor body, so
// both resets happen while the harness and the recorder exist.
struct AudioFixture : ::testing::Test {
    Harness harness{0.01};
    AudioRecorder recorder;
    AudioFixture() { audio().reset(); }
    ~AudioFixture() override { audio().reset(); }
};

// Root mean square of the samples from from up to, but not including, to. For 0.3 and 0.4 it is
// the root of 0.25 / 2, about 0.35. An empty range gives 0, and places past the end of the buffer
// count as silence, because the sum is still divided by the full range.
double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

TEST(SoundEffects, EverySynthesisedEffectIsShortAudibleCleanAndEndsInSilence) {
    for (SoundEffect e : kAllEffects) {
        const SoundBuffer b = synthesize(e);
        const int id = static_cast<int>(e);
        ASSERT_EQ(b.sampleRate, 44100) << id;
        EXPECT_GT(b.seconds(), 0.04) << id;
        EXPECT_LT(b.seconds(), 2.0) << id << ": effects are short";
        float peak = 0.0f;
        for (float s : b.samples) {
            // Must come before the maximum: std::max(peak, s) keeps peak when s is not a number,
            // so a broken sample would otherwise go unnoticed.
            ASSERT_TRUE(std::isfinite(s)) << id;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.4f) << id;
        EXPECT_LE(peak, 0.81f) << id << ": headroom, no clipping";
        // A single spike could satisfy the peak check, so the average level is tested as well.
        EXPECT_GT(rms(b.samples, 0, b.samples.size()), 0.02) << id;
        EXPECT_LT(std::fabs(b.samples.back()), 1e-3f) << id << ": faded out, no click at the end";
    }
}

TEST(SoundEffects, TheMusicIsALoopThatJoinsItsEndToItsStartWithoutAClick) {
    const SoundBuffer b = synthesize(SoundEffect::Music);
    EXPECT_GT(b.seconds(), 8.0) << "long enough not to nag";
    EXPECT_LT(b.seconds(), 30.0);
    float peak = 0.0f;
    for (float s : b.samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 0.51f) << "under the effects";
    // 441 samples are a hundredth of a second at 44100 samples per second.
    const std::size_t n = b.samples.size(), edge = 441;  // 10 ms
    // The second quarter of the track, well away from both ends, where the level is low on
    // purpose.
    EXPECT_GT(rms(b.samples, n / 4, n / 2), 0.02) << "audible";
    // Played again from its start, it joins without a click: it ends faded out and begins at rest.
    EXPECT_LT(rms(b.samples, n - edge, n), 0.05) << "the seam is quiet";
    EXPECT_LT(std::fabs(b.samples.back()), 1e-3f);
    EXPECT_LT(std::fabs(b.samples.front()), 1e-3f);
}

// Compares whole sample lists. Two calls for Click must agree exactly, and each other effect must
// differ from Click; the others are not compared among themselves.
TEST(SoundEffects, EffectsAreDistinctAndRepeatable) {
    const SoundBuffer a = synthesize(SoundEffect::Click);
    EXPECT_EQ(a.samples, synthesize(SoundEffect::Click).samples);
    for (SoundEffect e : kAllEffects) {
        if (e == SoundEffect::Click) continue;
        EXPECT_NE(synthesize(e).samples, a.samples) << static_cast<int>(e);
    }
}

// At half the rate the effect must last as long as before, with about half the samples. The
// tolerance of a millisecond allows for rounding to whole samples.
TEST(SoundEffects, HonoursTheSampleRate) {
    const SoundBuffer b = synthesize(SoundEffect::Chime, 22050);
    EXPECT_EQ(b.sampleRate, 22050);
    EXPECT_NEAR(b.seconds(), synthesize(SoundEffect::Chime).seconds(), 0.001);
}

// Equality is exact, without a tolerance, so effectSeconds has to arrive at the same number of
// samples as the synthesis does at both rates.
TEST(SoundEffects, TheLengthIsKnownWithoutTheSamples) {
    // Exactly: without a device a voice lasts this long, with one the samples do.
    for (const int rate : {44100, 22050}) {
        for (SoundEffect e : kAllEffects)
            EXPECT_EQ(effectSeconds(e, rate), synthesize(e, rate).seconds()) << static_cast<int>(e);
    }
    // Music is not in kAllEffects and needs its own check.
    EXPECT_EQ(effectSeconds(SoundEffect::Music, 22050), synthesize(SoundEffect::Music, 22050).seconds());
}

// Keeps the length of every buffer it is given.
struct CountingDevice : AudioDevice {
    // Points to a list owned by the test, because the device itself is handed over to audio() and
    // the test keeps no access to it. The list must live longer than the device.
    std::vector<std::size_t>* added;
    explicit CountingDevice(std::vector<std::size_t>& sizes) : added(&sizes) {}
    int addClip(const SoundBuffer& buffer) override {
        added->push_back(buffer.samples.size());
        // Clips are numbered from 0 in the order they were added.
        return static_cast<int>(added->size()) - 1;
    }
    // Channel 0 is a valid answer here: audio().play must still return a voice other than 0.
    int play(int /*clip*/, float /*volume*/) override { return 0; }
    void stop(int /*channel*/) override {}
    void stopAll() override {}
    void forgetClips() override {}
};

// The clip is created and played once with no device open. Opening the device sends nothing; the
// samples go over at the next play, and the clip id from before stays valid.
TEST_F(AudioFixture, AnEffectPlayedBeforeTheDeviceOpenedReachesItWithItsSamples) {
    const ClipId pop = audio().effect(SoundEffect::Pop);
    ASSERT_NE(audio().play(pop), 0);
    std::vector<std::size_t> added;
    audio().openDevice(std::make_unique<CountingDevice>(added));
    EXPECT_TRUE(added.empty()) << "nothing made before a device plays it";
    ASSERT_NE(audio().play(pop), 0);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], synthesize(SoundEffect::Pop).samples.size());
    EXPECT_EQ(audio().clipSeconds(pop), synthesize(SoundEffect::Pop).seconds());
    // Closed here because the list of sizes is a local variable and is gone before the fixture's
    // destructor resets the audio.
    audio().closeDevice();
}

TEST_F(AudioFixture, PlayIsRecordedAndPlaysForTheClipsLengthOnTheVirtualClock) {
    const ClipId click = audio().effect(SoundEffect::Click);
    EXPECT_EQ(audio().effect(SoundEffect::Click), click) << "synthesised once";
    const VoiceId v = audio().play(click, 0.5f);
    ASSERT_NE(v, 0);
    // One entry: asking for the effect twice above was not recorded as playing it.
    ASSERT_EQ(recorder.plays().size(), 1u);
    EXPECT_EQ(recorder.plays()[0].name, "Click");
    EXPECT_FLOAT_EQ(recorder.plays()[0].volume, 0.5f);
    EXPECT_TRUE(audio().isPlaying(v));
    // Runs just past the end of the clip, so the voice must have finished by itself.
    harness.advance(audio().clipSeconds(click) + 0.02);
    EXPECT_FALSE(audio().isPlaying(v));
}

// The same effect started twice gives two voices, and stopping the first must leave the second
// running.
TEST_F(AudioFixture, EffectsOverlapAndStopIsPerVoice) {
    const VoiceId a = audio().play(SoundEffect::Chime);
    const VoiceId b = audio().play(SoundEffect::Chime);
    EXPECT_NE(a, b);
    audio().stop(a);
    EXPECT_FALSE(audio().isPlaying(a));
    EXPECT_TRUE(audio().isPlaying(b));
    audio().stopAll();
    EXPECT_FALSE(audio().isPlaying(b));
}

TEST_F(AudioFixture, MutedAudioPlaysAndRecordsNothing) {
    const VoiceId v = audio().play(SoundEffect::Pop);
    audio().setMuted(true);
    EXPECT_FALSE(audio().isPlaying(v)) << "muting stops what plays";
    EXPECT_EQ(audio().play(SoundEffect::Pop), 0);
    // Still the one play from before the mute; the muted call returned 0 and left no record.
    EXPECT_EQ(recorder.count("Pop"), 1u);
    audio().setMuted(false);
    EXPECT_NE(audio().play(SoundEffect::Pop), 0);
}

// Neither id was made since the reset. A result of 0 means that no voice was started, and a clip
// without a name gives an empty string.
TEST_F(AudioFixture, UnknownClipsAreIgnored) {
    EXPECT_EQ(audio().play(ClipId{0}), 0);
    EXPECT_EQ(audio().play(ClipId{999}), 0);
    EXPECT_TRUE(recorder.plays().empty());
    EXPECT_EQ(audio().clipName(999), "");
}

TEST_F(AudioFixture, AudioSourceRestartsItsClipFromTheBeginning) {
    GameObject& o = harness.engine().createObject("Sounds");
    auto& source = o.addComponent<AudioSource>();
    source.clip = audio().effect(SoundEffect::LevelFail);
    source.play();
    harness.advance(0.5);
    EXPECT_TRUE(source.isPlaying());
    source.play();
    // The first play would have ended 0.4 seconds before this point, so the source can be playing
    // only because the second call began again. The next 0.2 seconds go 0.1 past the new end.
    harness.advance(audio().clipSeconds(source.clip) - 0.1);
    EXPECT_TRUE(source.isPlaying()) << "the second play started the clip over";
    harness.advance(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(recorder.count("LevelFail"), 2u);
}

// The game object is switched off here, not the source itself, and that has to be enough to end
// the sound.
TEST_F(AudioFixture, DisablingASourceStopsIt) {
    GameObject& o = harness.engine().createObject("Sounds");
    auto& source = o.addComponent<AudioSource>();
    source.clip = audio().effect(SoundEffect::Whoosh);
    source.play();
    o.setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDevice, WithoutARealDeviceFallsBackToSilenceAndStaysUsable) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // This test does not use the fixture, so it resets the shared audio itself, here and at the
    // end. The driver name is set first, because it has to be in place when the mixer device is
    // opened.
    audio().reset();
    audio().openDevice(openMixerDevice());
    EXPECT_TRUE(audio().hasDevice()) << "the silent driver took over";
    EXPECT_NE(audio().play(SoundEffect::Click), 0);
    audio().closeDevice();
    EXPECT_FALSE(audio().hasDevice());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio().reset();
}

// Two pulses in a row are counted separately and not merged into one.
TEST(Haptics, LightImpactIsRecordedAndLogged) {
    HapticsRecorder pulses;
    Haptics::lightImpact();
    Haptics::lightImpact();
    EXPECT_EQ(pulses.lightImpacts(), 2u);
}

}  // namespace
}  // namespace q3d::test
