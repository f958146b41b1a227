#pragma once
// The background music: a short, gentle loop played over and over while the music setting
// is on. Synthesised like the effects, so the game ships no music file.
#include "platform/audio.h"

namespace q3d::synth {

constexpr double kBeat = 0.8;  // 75 beats a minute: unhurried, under a puzzle
constexpr int kBeatsPerChord = 4;
constexpr int kChordCount = 4;
constexpr double kMusicLoopSeconds = kBeat * kBeatsPerChord * kChordCount;

// About thirteen seconds that end where they begin, so the repeat is seamless to the ear.
SoundBuffer musicLoop(int sampleRate);

}  // namespace q3d::synth
