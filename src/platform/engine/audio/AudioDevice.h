#pragma once
// The sound output behind Audio. The SDL2_mixer back-end implements it; without one the
// game is silent and Audio keeps its own timing.
#include <memory>

#include "platform/audio.h"

namespace q3d {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Converts and keeps a buffer; returns the device's index for it, or -1.
    virtual int addClip(const SoundBuffer& buffer) = 0;
    // Starts a clip from its beginning; returns the channel, or -1.
    virtual int play(int clip, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual void forgetClips() = 0;
};

// Opens SDL2_mixer (falling back to SDL's silent "dummy" driver); null when even that fails.
std::unique_ptr<AudioDevice> openMixerDevice();

}  // namespace q3d
