#pragma once
// Sound effects and haptics. Nothing here can fail the game: without an audio device the
// game runs silently (one log line), and every call stays valid.
//
// Effects are synthesised in code (SoundEffect), so the game ships no sound files. A clip is
// a registered buffer; playing it starts it from the beginning on a voice of its own, so
// effects overlap. An AudioSource is a scene component that owns one voice at a time:
// playing it again restarts its clip.
//
// Every play is recorded (Audio::played) whether or not a device exists, and "is playing"
// runs on the engine's unscaled clock (a voice lasts as long as its clip), so headless runs
// and tests see the same behaviour on the virtual clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace q3d {

class AudioDevice;

// Mono float samples in -1..1.
struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// The game's effects. Each is a short designed sound: envelopes, a few harmonics, sweeps.
enum class SoundEffect {
    Click,        // a soft button tap
    Tick,         // a clock tick of the last seconds
    Place,        // an object lands in its slot: a wooden "tok"
    Pop,          // a bubbly pop
    Whoosh,       // filtered noise swept up and down
    Chime,        // a bright two-note bell
    Star,         // a sparkle rising in pitch
    Celebration,  // a rising major arpeggio with a shimmer
    LevelStart,   // a short upward fanfare
    LevelFail,    // a falling "wah-wah"
    Freeze,       // icy glassy shimmer
    MatchFail,    // a low buzzy bonk
    Music,        // the background loop (see MusicLoop): long, so made only when music first plays
};
SoundBuffer synthesize(SoundEffect effect, int sampleRate = 44100);
// The seconds synthesize's buffer lasts, without making it.
double effectSeconds(SoundEffect effect, int sampleRate = 44100);

using ClipId = int;   // 0 = no clip
using VoiceId = int;  // 0 = no voice

struct PlayRecord {
    ClipId clip = 0;
    std::string name;  // the clip's name (effects: "Click", "Tick", ...)
    float volume = 1.0f;
    double at = 0.0;  // engine unscaled time
};

class Audio {
  public:
    static Audio& instance();

    // Plays through `device` from now on (the program passes openMixerDevice(), which falls
    // back to a silent driver when no real one opens). Null leaves the game silent; a second
    // call while a device is open keeps the first. Without this call the game is silent
    // (headless runs, tests); recording and timing work either way.
    void openDevice(std::unique_ptr<AudioDevice> device);
    void closeDevice();
    bool hasDevice() const;

    // Registers a buffer under a name; returns its clip.
    ClipId load(const std::string& name, SoundBuffer buffer);
    // The clip of a built-in effect, synthesised on first use.
    ClipId effect(SoundEffect e);
    const std::string& clipName(ClipId clip) const;
    double clipSeconds(ClipId clip) const;

    // Starts the clip from its beginning on a new voice. Returns 0 (and does nothing) for an
    // unknown clip or while muted.
    VoiceId play(ClipId clip, float volume = 1.0f);
    VoiceId play(SoundEffect e, float volume = 1.0f) { return play(effect(e), volume); }
    void stop(VoiceId voice);
    void stopAll();
    bool isPlaying(VoiceId voice) const;

    void setMuted(bool muted);  // muting stops what plays
    bool muted() const;
    void setMasterVolume(float volume);  // 0..1
    float masterVolume() const;

    // Recording listeners (tests, the developer screen).
    Event<const PlayRecord&> played;

    // Forgets clips and voices, unmutes (tests). The device and the listeners stay.
    void reset();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

  private:
    Audio();
    struct State;
    std::unique_ptr<State> state_;
};

inline Audio& audio() { return Audio::instance(); }

// A scene component owning one voice: play restarts its clip, so a repeated call starts the
// effect again from the beginning.
class AudioSource : public Component {
  public:
    ClipId clip = 0;
    float volume = 1.0f;

    void play();
    void stop();
    bool isPlaying() const;

    void onDisable() override;

  private:
    VoiceId voice_ = 0;
};

// ---- Haptics -----------------------------------------------------------------------------
enum class HapticPulse { LightImpact };

class Haptics {
  public:
    // A short light vibration. Desktop has no vibrator: it is logged and recorded.
    static void lightImpact();
    // Recording listeners (tests).
    static Event<HapticPulse>& pulsed();
};

}  // namespace q3d
