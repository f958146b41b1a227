#pragma once
// The background music: a short, gentle loop played over and over while the music setting
// is on. Synthesised like the effects, so the game ships no music file.
#include "platform/audio.h"

namespace q3d::synth {

// About thirteen seconds that end where they begin, so the repeat is seamless to the ear.
SoundBuffer musicLoop(int sampleRate);

}  // namespace q3d::synth
