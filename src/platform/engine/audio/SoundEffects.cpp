// The game's effects, designed to sit together: soft, round and short, in C major.
#include "platform/audio.h"
#include "platform/engine/audio/MusicLoop.h"
#include "platform/engine/audio/SynthTrack.h"

namespace q3d {
namespace {
using namespace synth;

// Builds the samples of each built-in sound from formulas. A request enters at synthesize, which
// picks one recipe; the recipe opens a SynthTrack as long as effectLength says, mixes in layers
// with add(start, length, function of time) and turns the track into a buffer with finish.
// effectSeconds reports a length from the same table without making samples, which is how Audio
// times a clip it has not synthesised yet. A layer's time t counts from that layer's own start,
// and the oscillators take cycles, so a steady tone is its frequency in hertz times t.
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, E6 = 1318.5, G6 = 1567.98, B6 = 1975.5,
                 C7 = 2093.0, E7 = 2637.0, G4 = 392.0;

// Each effect's length in seconds: the synthesis and the clip's timing both read it.
double effectLength(SoundEffect effect) {
    // A recipe whose layers are moved or lengthened needs its entry here changed too. The last
    // layer of matchFail, for instance, starts at 0.14 and runs 0.22, which is exactly the 0.36
    // given below.
    switch (effect) {
        case SoundEffect::Click:
            return 0.07;
        case SoundEffect::Tick:
            return 0.08;
        case SoundEffect::Place:
            return 0.18;
        case SoundEffect::Pop:
            return 0.15;
        case SoundEffect::Whoosh:
            return 0.45;
        case SoundEffect::Chime:
            return 1.0;
        case SoundEffect::Star:
            return 0.65;
        case SoundEffect::Celebration:
            return 1.6;
        case SoundEffect::LevelStart:
            return 0.85;
        case SoundEffect::LevelFail:
            return 1.15;
        case SoundEffect::Freeze:
            return 0.95;
        case SoundEffect::MatchFail:
            return 0.36;
        case SoundEffect::Music:
            return kMusicLoopSeconds;
    }
    // Reached only by a value outside the cases above; synthesize answers the same value with an
    // empty buffer.
    return 0.0;
}

// A quick burst of filtered noise: the "contact" at the start of a hit.
void transient(SynthTrack& tr, double at, double level, double cutoff, double tau, std::uint32_t seed) {
    // The lambda takes copies of the noise and filter because these locals are gone once this
    // helper returns, and it is mutable because drawing noise and filtering advance their state.
    Noise n(seed);
    Filter f(tr.sampleRate());
    // Six time constants are enough for the decay to fall to exp(-6), about 0.25% of its start, so
    // the cut is not heard. With tau 0.002 the layer lasts 12 ms.
    tr.add(at, tau * 6.0,
           [=](double t) mutable { return level * f.bandPass(n.next(), cutoff, 1.5) * std::exp(-t / tau); });
}

// Tiny high glints scattered over a span, for sparkles.
void glitter(SynthTrack& tr, double at, double span, double level, std::uint32_t seed) {
    Noise pick(seed);
    for (int i = 0; i < 7; ++i) {
        // With noise between -1 and 1 the bracket runs from 0 to 1, so glints start within the
        // first 90% of the span. Time and pitch are drawn in turn from one stream, so reordering
        // the draws changes the pattern.
        const double when = at + span * (0.5 + 0.5 * pick.next()) * 0.9;
        const double freq = 3500.0 + 2500.0 * (0.5 + 0.5 * pick.next());
        // Later glints are quieter: one at the very start keeps full level, one at 90% of the span
        // keeps 0.1.
        const double fade = 1.0 - (when - at) / span;
        tr.add(when, 0.08,
               [=](double t) { return level * fade * sine(freq * t) * attackDecay(t, 0.001, 0.015); });
    }
}

SoundBuffer click(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Click));
    tr.add(0.0, 0.07,
           [](double t) { return sine(sweepCycles(t, 950.0, 520.0, 0.03)) * attackDecay(t, 0.001, 0.012); });
    tr.add(0.0, 0.02, [](double t) { return 0.3 * sine(3200.0 * t) * std::exp(-t / 0.003); });
    transient(tr, 0.0, 0.25, 4000.0, 0.002, 11);
    return tr.finish(0.6);
}

SoundBuffer tick(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Tick));
    // The higher a partial, the faster it dies (0.018, 0.008, 0.004), so the brightness is
    // confined to the onset.
    tr.add(0.0, 0.08, [](double t) {
        return sine(1250.0 * t) * attackDecay(t, 0.0005, 0.018) +
               0.4 * sine(2780.0 * t) * std::exp(-t / 0.008) + 0.2 * sine(4450.0 * t) * std::exp(-t / 0.004);
    });
    return tr.finish(0.55);
}

SoundBuffer place(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Place));
    tr.add(0.0, 0.18, [](double t) {
        const double body = sine(sweepCycles(t, 640.0, 340.0, 0.05)) * attackDecay(t, 0.001, 0.04);
        // Both sweep ends are about 2.77 times those of the body over the same 0.05, so the knock
        // keeps its interval to the body as they fall together.
        const double knock = 0.35 * sine(sweepCycles(t, 1770.0, 940.0, 0.05)) * std::exp(-t / 0.012);
        const double thump = 0.5 * sine(140.0 * t) * attackDecay(t, 0.002, 0.05);
        return body + knock + thump;
    });
    transient(tr, 0.0, 0.3, 2500.0, 0.003, 23);
    return tr.finish(0.75);
}

SoundBuffer pop(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Pop));
    tr.add(0.0, 0.15, [](double t) {
        // The swept phase is kept as cycles so that doubling it gives an overtone exactly one
        // octave up throughout the rise.
        const double c = sweepCycles(t, 280.0, 1300.0, 0.06);
        return (sine(c) + 0.25 * sine(2.0 * c)) * attackDecay(t, 0.002, 0.035);
    });
    return tr.finish(0.7);
}

SoundBuffer whoosh(int rate) {
    const double len = effectLength(SoundEffect::Whoosh);
    SynthTrack tr(rate, len);
    Noise n(7);
    // Two filters, because each carries its own state from sample to sample; both are fed the same
    // noise value, drawn once per sample.
    Filter band(rate), low(rate);
    tr.add(0.0, len, [&](double t) {
        const double x = n.next();
        // The band centre rises from 350 Hz to 2550 Hz at the middle of the sound and returns,
        // which gives the impression of something passing by.
        const double centre = 350.0 + 2200.0 * std::pow(std::sin(std::numbers::pi * t / len), 2.0);
        return (band.bandPass(x, centre, 1.3) + 0.3 * low.lowPass(x, 500.0)) * swell(t, len, 1.5);
    });
    return tr.finish(0.6);
}

SoundBuffer chime(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Chime));
    tr.add(0.0, 1.0, [](double t) { return bell(t, E6, 0.35); });
    tr.add(0.09, 0.91, [](double t) { return 0.8 * bell(t, B6, 0.45); });
    return tr.finish(0.7);
}

SoundBuffer star(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Star));
    const double notes[] = {G6, C7, E7};
    for (int i = 0; i < 3; ++i) {
        const double amp = 0.6 + 0.1 * i, tau = 0.15 + 0.07 * i;
        // Each start is 0.05 later and each length 0.05 shorter, so all three notes end together
        // at 0.6, inside the 0.65 track.
        tr.add(0.05 * i, 0.6 - 0.05 * i, [=](double t) { return amp * bell(t, notes[i], tau); });
    }
    glitter(tr, 0.05, 0.45, 0.25, 31);
    return tr.finish(0.7);
}

SoundBuffer celebration(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Celebration));
    const double arpeggio[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        tr.add(0.1 * i, 0.5, [=](double t) { return 0.7 * pluck(t, arpeggio[i], 0.25); });
    }
    for (double f : arpeggio) {
        // The full chord enters at 0.45 while the last pluck, begun at 0.3, still rings, and it
        // fills the track to 1.6. The last factor is a 6 Hz tremolo between 0.85 and 1.
        tr.add(0.45, 1.15,
               [=](double t) { return 0.4 * bell(t, f, 0.6) * (1.0 - 0.15 * (0.5 + 0.5 * sine(6.0 * t))); });
    }
    glitter(tr, 0.45, 0.9, 0.3, 47);
    return tr.finish(0.8);
}

SoundBuffer levelStart(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::LevelStart));
    const double notes[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start 0.1 apart but the short ones last 0.11, so neighbours overlap by 10 ms and
        // leave no gap. The held last note ends at 0.8.
        const double len = last ? 0.5 : 0.11, tau = last ? 0.3 : 0.08;
        tr.add(0.1 * i, len, [=](double t) {
            const double vibrato = last ? 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.15) : 0.0;
            // The second factor ramps to zero over the final 20 ms; without it a note cut off
            // before its decay is over would click.
            const double env = attackDecay(t, 0.008, tau) * std::min(1.0, (len - t) / 0.02);
            return 0.6 * brass(notes[i] * t * (1.0 + vibrato), 0.35 + 0.5 * env) * env;
        });
    }
    return tr.finish(0.75);
}

SoundBuffer levelFail(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::LevelFail));
    struct Note {
        double at, len, from, to;
    };
    // Start, length and the two ends of the downward glide in hertz. The notes leave short rests
    // between them, and the last ends at 1.14, just inside the 1.15 track.
    const Note notes[] = {{0.0, 0.28, 392.0, 370.0}, {0.30, 0.28, 349.2, 330.0}, {0.62, 0.52, 311.1, 246.9}};
    for (const Note& n : notes) {
        tr.add(n.at, n.len, [=](double t) {
            const double wah = std::sin(std::numbers::pi * t / n.len);  // the mute opening and closing
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (n.len - t) / 0.06);
            // The vibrato is added to the phase, not the frequency: for the 392 Hz note it swings
            // by about 0.31 cycles five times a second, which bends the pitch by roughly 10 Hz
            // either way.
            const double cycles =
                sweepCycles(t, n.from, n.to, n.len) + 0.004 * n.from * std::sin(kTwoPi * 5.0 * t) / 5.0;
            return brass(cycles, 0.15 + 0.75 * wah) * env;
        });
    }
    return tr.finish(0.7);
}

SoundBuffer freeze(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::Freeze));
    // Each pair is a frequency and its shimmer rate in hertz. The rates differ so that the
    // partials do not pulse in step.
    const double partials[][2] = {{E7, 7.0}, {3136.0, 9.5}, {3951.0, 11.0}, {4699.0, 13.0}};
    for (const auto& p : partials) {
        tr.add(0.0, 0.95, [=](double t) {
            const double shimmer = 0.6 + 0.4 * std::sin(kTwoPi * p[1] * t);
            return 0.3 * sine(sweepCycles(t, p[0], p[0] * 0.97, 0.9)) * shimmer * attackDecay(t, 0.05, 0.35);
        });
    }
    Noise n(5);
    Filter hp(rate);
    // Capturing by reference keeps one running noise and filter state; both locals outlive the
    // finish call below.
    tr.add(0.0, 0.95,
           [&](double t) { return 0.25 * hp.highPass(n.next(), 5000.0) * attackDecay(t, 0.1, 0.3); });
    return tr.finish(0.6);
}

SoundBuffer matchFail(int rate) {
    SynthTrack tr(rate, effectLength(SoundEffect::MatchFail));
    const double bonks[][3] = {{0.0, 220.0, 150.0}, {0.14, 170.0, 105.0}};
    for (const auto& b : bonks) {
        tr.add(b[0], 0.22, [=](double t) {
            const double c = sweepCycles(t, b[1], b[2], 0.13);
            const double env = attackDecay(t, 0.003, 0.07);
            // Only odd multiples of the swept phase are added, which gives a hollow tone, and they
            // fade sooner than the fundamental.
            return (sine(c) + 0.33 * sine(3.0 * c) * std::exp(-t / 0.03) +
                    0.2 * sine(5.0 * c) * std::exp(-t / 0.02)) *
                   env;
        });
    }
    return tr.finish(0.75);
}

}  // namespace

double effectSeconds(SoundEffect effect, int sampleRate) {
    // Going through SynthTrack::lengthOf makes the result depend on the sample rate as well as on
    // the table.
    return SynthTrack::lengthOf(sampleRate, effectLength(effect));
}

SoundBuffer synthesize(SoundEffect effect, int sampleRate) {
    // A new effect needs a case here and in effectLength, and a name in Audio's table, which is
    // indexed by the enum value. Music has to stay the last enumerator, since that table takes its
    // size from it.
    switch (effect) {
        case SoundEffect::Music:
            return musicLoop(sampleRate);
        case SoundEffect::Click:
            return click(sampleRate);
        case SoundEffect::Tick:
            return tick(sampleRate);
        case SoundEffect::Place:
            return place(sampleRate);
        case SoundEffect::Pop:
            return pop(sampleRate);
        case SoundEffect::Whoosh:
            return whoosh(sampleRate);
        case SoundEffect::Chime:
            return chime(sampleRate);
        case SoundEffect::Star:
            return star(sampleRate);
        case SoundEffect::Celebration:
            return celebration(sampleRate);
        case SoundEffect::LevelStart:
            return levelStart(sampleRate);
        case SoundEffect::LevelFail:
            return levelFail(sampleRate);
        case SoundEffect::Freeze:
            return freeze(sampleRate);
        case SoundEffect::MatchFail:
            return matchFail(sampleRate);
    }
    return {};
}

}  // namespace q3d
