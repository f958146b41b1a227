#include "platform/engine/audio/MusicLoop.h"

#include <array>
#include <cmath>

#include "platform/engine/audio/SynthTrack.h"

namespace q3d::synth {
namespace {

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Chord {
    int root;                 // bass note
    std::array<int, 3> pad;   // held tones
    std::array<int, 8> tune;  // marimba eighths; 0 rests
};

// C, A minor, F, G: the melody keeps to the pentatonic notes of each chord.
constexpr std::array<Chord, kChordCount> kChords{{
    {48, {60, 64, 67}, {72, 0, 76, 79, 0, 76, 74, 0}},
    {45, {57, 60, 64}, {76, 0, 72, 69, 0, 72, 0, 74}},
    {41, {57, 60, 65}, {72, 0, 69, 0, 77, 76, 72, 0}},
    {43, {59, 62, 67}, {74, 0, 71, 74, 0, 79, 0, 0}},
}};

}  // namespace

SoundBuffer musicLoop(int sampleRate) {
    const double chordSeconds = kBeat * kBeatsPerChord;
    SynthTrack tr(sampleRate, kMusicLoopSeconds);
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const Chord& chord = kChords[c];
        const double at = chordSeconds * static_cast<double>(c);
        // A soft pad that swells and dies within its chord, so the loop's seam is quiet.
        for (const int note : chord.pad) {
            const double f = midi(note);
            tr.add(at, chordSeconds, [=](double t) {
                return 0.10 * swell(t, chordSeconds, 1.5) *
                       (sine(f * t) + 0.3 * sine(2.0 * f * t + 0.01 * t));
            });
        }
        for (int beat = 0; beat < kBeatsPerChord; beat += 2) {
            const double f = midi(chord.root);
            tr.add(at + kBeat * beat, kBeat * 2.0, [=](double t) { return 0.35 * pluck(t, f, 0.5); });
        }
        for (std::size_t e = 0; e < chord.tune.size(); ++e) {
            if (chord.tune[e] == 0) continue;
            const double f = midi(chord.tune[e]);
            tr.add(at + kBeat * 0.5 * static_cast<double>(e), kBeat,
                   [=](double t) { return 0.22 * pluck(t, f, 0.22); });
        }
    }
    return tr.finish(0.5);
}

}  // namespace q3d::synth
