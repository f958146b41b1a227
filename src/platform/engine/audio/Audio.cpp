#include "platform/audio.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {
namespace {
// Relies on Music being the last enumerator; the names below must follow the enum's order.
constexpr int kEffectCount = static_cast<int>(SoundEffect::Music) + 1;
const char* const kEffectNames[kEffectCount] = {
    "Click",       "Tick",       "Place",     "Pop",    "Whoosh",    "Chime", "Star",
    "Celebration", "LevelStart", "LevelFail", "Freeze", "MatchFail", "Music"};
// Lets clipName return a reference even for an unknown id.
const std::string kNoName;

// Voices end on the engine's unscaled clock, with or without a device, so the game behaves
// the same everywhere; the clock keeps running while the time scale is 0.
double now() { return engine().time().unscaledTime; }
}  // namespace

struct Audio::State {
    struct Clip {
        std::string name;
        double seconds = 0.0;
        // -1 while no device holds the clip; play then skips the device.
        int deviceClip = -1;
        SoundBuffer buffer;      // kept to hand to a device opened later
        int pendingEffect = -1;  // a built-in effect whose samples are made when first needed
    };
    struct Voice {
        VoiceId id;
        ClipId clip;
        double endsAt;
        int channel;
    };
    std::vector<Clip> clips;  // clip id = index + 1
    std::vector<Voice> voices;
    std::unique_ptr<AudioDevice> device;
    bool muted = false;
    float masterVolume = 1.0f;
    VoiceId lastVoice = 0;
    ClipId effects[kEffectCount] = {};

    Clip* find(ClipId id) {
        return id > 0 && id <= static_cast<int>(clips.size()) ? &clips[static_cast<std::size_t>(id - 1)]
                                                              : nullptr;
    }
    // The clip, with its samples when a device will play them: an effect is synthesised on
    // its first play through a device, so start-up, silent scenes and runs without a device
    // (headless, tests) pay nothing for it; its length is known without the samples.
    Clip* clip(ClipId id) {
        Clip* c = find(id);
        if (c && c->pendingEffect >= 0 && device) {
            c->buffer = synthesize(static_cast<SoundEffect>(c->pendingEffect));
            c->pendingEffect = -1;
            c->deviceClip = device->addClip(c->buffer);
        }
        return c;
    }
    void dropFinished() {
        const double t = now();
        std::erase_if(voices, [t](const Voice& v) { return v.endsAt <= t; });
    }
};

Audio& Audio::instance() {
    static Audio* a = new Audio();  // outlives every component that may stop a voice at exit
    static const ProcessResetJoin joined(ResetLayer::Platform, "Audio", [] { a->reset(); });
    return *a;
}

Audio::Audio() : state_(std::make_unique<State>()) {}
Audio::~Audio() = default;

void Audio::openDevice(std::unique_ptr<AudioDevice> device) {
    // The first device stays; another one passed in while it is open is discarded.
    if (state_->device) return;
    state_->device = std::move(device);
    if (!state_->device) return;
    for (State::Clip& c : state_->clips) {
        if (c.pendingEffect < 0) c.deviceClip = state_->device->addClip(c.buffer);
    }
}

void Audio::closeDevice() {
    // Must come before the reset, while the device is still there to be silenced.
    stopAll();
    state_->device.reset();
    // The old indices mean nothing to the next device; openDevice assigns new ones from the kept
    // buffers.
    for (State::Clip& c : state_->clips) c.deviceClip = -1;
}

bool Audio::hasDevice() const { return state_->device != nullptr; }

ClipId Audio::load(const std::string& name, SoundBuffer buffer) {
    State::Clip c;
    c.name = name;
    c.seconds = buffer.seconds();
    // The device gets the samples before the buffer is moved into the clip.
    if (state_->device) c.deviceClip = state_->device->addClip(buffer);
    c.buffer = std::move(buffer);
    state_->clips.push_back(std::move(c));
    return static_cast<ClipId>(state_->clips.size());
}

ClipId Audio::effect(SoundEffect e) {
    const int i = static_cast<int>(e);
    if (i < 0 || i >= kEffectCount) return 0;
    if (!state_->effects[i]) {
        State::Clip c;
        c.name = kEffectNames[i];
        c.seconds = effectSeconds(e);
        c.pendingEffect = i;
        state_->clips.push_back(std::move(c));
        state_->effects[i] = static_cast<ClipId>(state_->clips.size());
    }
    return state_->effects[i];
}

const std::string& Audio::clipName(ClipId clip) const {
    const State::Clip* c = state_->find(clip);
    return c ? c->name : kNoName;
}

double Audio::clipSeconds(ClipId clip) const {
    const State::Clip* c = state_->find(clip);
    return c ? c->seconds : 0.0;
}

VoiceId Audio::play(ClipId clip, float volume) {
    const State::Clip* c = state_->clip(clip);
    // Voice 0 means nothing was started. No event is sent in that case either.
    if (!c || state_->muted) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    state_->dropFinished();
    int channel = -1;
    // If the device is absent or lacks the clip, the voice is still recorded with channel -1 and
    // lasts its full time in silence.
    if (state_->device && c->deviceClip >= 0)
        channel = state_->device->play(c->deviceClip, volume * state_->masterVolume);
    const VoiceId id = ++state_->lastVoice;
    // A 1.5 s clip started at 10 counts as playing until 11.5.
    state_->voices.push_back({id, clip, now() + c->seconds, channel});
    // Listeners get the clamped volume without the master volume.
    played.invoke(PlayRecord{clip, c->name, volume, now()});
    return id;
}

void Audio::stop(VoiceId voice) {
    auto it = std::find_if(state_->voices.begin(), state_->voices.end(),
                           [voice](const State::Voice& v) { return v.id == voice; });
    // An unknown id, such as 0 or a voice already dropped, is ignored.
    if (it == state_->voices.end()) return;
    if (state_->device && it->channel >= 0) state_->device->stop(it->channel);
    state_->voices.erase(it);
}

void Audio::stopAll() {
    if (state_->device) state_->device->stopAll();
    state_->voices.clear();
}

bool Audio::isPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    const double t = now();
    // Finished voices stay in the list until the next play, so the end time has to be checked too.
    return std::any_of(state_->voices.begin(), state_->voices.end(),
                       [&](const State::Voice& v) { return v.id == voice && v.endsAt > t; });
}

void Audio::setMuted(bool muted) {
    state_->muted = muted;
    // Voices are removed, not paused, so unmuting does not bring them back.
    if (muted) stopAll();
}

bool Audio::muted() const { return state_->muted; }

// Takes effect from the next play; voices already sounding keep their volume.
void Audio::setMasterVolume(float volume) { state_->masterVolume = std::clamp(volume, 0.0f, 1.0f); }

float Audio::masterVolume() const { return state_->masterVolume; }

void Audio::reset() {
    stopAll();
    if (state_->device) state_->device->forgetClips();
    state_->clips.clear();
    // The cached ids point into the cleared list and would otherwise name whichever clips are
    // loaded next. lastVoice is left to count on, so old voice ids cannot match new voices.
    std::fill(std::begin(state_->effects), std::end(state_->effects), 0);
    state_->muted = false;
    state_->masterVolume = 1.0f;
}

// ---- AudioSource -------------------------------------------------------------------------

void AudioSource::play() {
    Audio& a = audio();
    a.stop(voice_);  // one voice per source: playing again starts the clip over
    voice_ = a.play(clip, volume);
}

void AudioSource::stop() {
    audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return audio().isPlaying(voice_); }

void AudioSource::onDisable() { stop(); }

}  // namespace q3d
