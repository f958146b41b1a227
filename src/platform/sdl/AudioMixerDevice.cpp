// Sound output over SDL2_mixer. With no usable device (servers, CI) SDL's silent "dummy"
// driver takes over, so every mixer call stays valid and the game never notices.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/log.h"

namespace q3d {
namespace {

constexpr int kChannels = 32;  // effects overlap; the oldest is cut when all are busy

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class MixerDevice : public AudioDevice {
  public:
    MixerDevice() { Mix_AllocateChannels(kChannels); }
    ~MixerDevice() override {
        Mix_HaltChannel(-1);
        forgetClips();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int addClip(const SoundBuffer& buffer) override {
        std::vector<Uint8> pcm = convert(buffer);
        if (pcm.empty()) return -1;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
        if (!chunk) {
            log::system(std::string("Audio: clip not loaded: ") + Mix_GetError());
            return -1;
        }
        clips_.push_back({chunk, std::move(pcm)});
        return static_cast<int>(clips_.size()) - 1;
    }

    int play(int clip, float volume) override {
        if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
        int channel = Mix_PlayChannel(-1, clips_[static_cast<std::size_t>(clip)].chunk, 0);
        if (channel < 0) {
            // All channels busy: cut the oldest rather than drop the new effect.
            channel = Mix_GroupOldest(-1);
            if (channel >= 0)
                channel = Mix_PlayChannel(channel, clips_[static_cast<std::size_t>(clip)].chunk, 0);
        }
        if (channel >= 0)
            Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return channel;
    }

    void stop(int channel) override { Mix_HaltChannel(channel); }
    void stopAll() override { Mix_HaltChannel(-1); }

    void forgetClips() override {
        Mix_HaltChannel(-1);
        for (Clip& c : clips_) Mix_FreeChunk(c.chunk);  // the samples are ours: only the chunk goes
        clips_.clear();
    }

  private:
    struct Clip {
        Mix_Chunk* chunk;
        std::vector<Uint8> pcm;
    };

    // Our mono float samples, in the device's own format.
    static std::vector<Uint8> convert(const SoundBuffer& buffer) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (buffer.samples.empty() || !Mix_QuerySpec(&rate, &format, &channels)) return {};
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, buffer.sampleRate, format, static_cast<Uint8>(channels),
                              rate) < 0) {
            return {};
        }
        const std::size_t bytes = buffer.samples.size() * sizeof(float);
        std::vector<Uint8> data(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(data.data(), buffer.samples.data(), bytes);
        cvt.buf = data.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
        data.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
        return data;
    }

    std::vector<Clip> clips_;
};

}  // namespace

std::unique_ptr<AudioDevice> openMixerDevice() {
    if (openMixer()) return std::make_unique<MixerDevice>();
    const std::string reason = Mix_GetError();
    // Override: the SDL_AUDIODRIVER environment variable outranks a normal hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool silent = openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a later open tries the real device again
    if (silent) {
        log::system("Audio: no sound device (" + reason + "), playing silently");
        return std::make_unique<MixerDevice>();
    }
    log::system("Audio: no sound device and no silent driver (" + std::string(Mix_GetError()) +
                "), sound is off");
    return nullptr;
}

}  // namespace q3d
