#pragma once
// Building blocks for the synthesised effects: a mono track that layers voices in time,
// envelopes, swept oscillators, noise and a state-variable filter.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "platform/audio.h"

namespace q3d::synth {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

class SynthTrack {
  public:
    SynthTrack(int sampleRate, double seconds);
    // The length in seconds of the track the same arguments make, whole samples.
    static double lengthOf(int sampleRate, double seconds);
    int sampleRate() const { return rate_; }
    // Adds fn(t) for t in [0, duration) seconds, starting `start` seconds in. fn is called
    // once per sample, in order, so it may keep state (filters, phases).
    void add(double start, double duration, const std::function<double(double t)>& fn);
    // Scales to the given peak and fades the last milliseconds so nothing clicks.
    SoundBuffer finish(double peak = 0.8);

  private:
    int rate_;
    std::vector<double> mix_;
};

// Linear attack, then exponential decay with time constant tau.
inline double attackDecay(double t, double attack, double tau) {
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// A smooth swell: 0 at both ends of the length, 1 in the middle.
inline double swell(double t, double length, double power = 1.0) {
    return t <= 0.0 || t >= length ? 0.0 : std::pow(std::sin(std::numbers::pi * t / length), power);
}
// Phase in cycles of an exponential pitch sweep from f0 to f1 over `time`, then held at f1.
inline double sweepCycles(double t, double f0, double f1, double time) {
    if (f0 == f1 || time <= 0.0) return f0 * t;
    const double k = std::log(f1 / f0) / time;
    const double tt = std::min(t, time);
    const double swept = f0 * (std::exp(k * tt) - 1.0) / k;
    return swept + (t > time ? f1 * (t - time) : 0.0);
}
inline double sine(double cycles) { return std::sin(kTwoPi * cycles); }

// Deterministic white noise in -1..1.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    double next();

  private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter; cutoff may change every sample.
class Filter {
  public:
    explicit Filter(int sampleRate) : rate_(sampleRate) {}
    double lowPass(double in, double cutoff, double q = 0.7) {
        run(in, cutoff, q);
        return low_;
    }
    double bandPass(double in, double cutoff, double q = 1.0) {
        run(in, cutoff, q);
        return band_;
    }
    double highPass(double in, double cutoff, double q = 0.7) {
        run(in, cutoff, q);
        return high_;
    }

  private:
    void run(double in, double cutoff, double q);
    int rate_;
    double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

// Struck-bell voice: slightly inharmonic partials, the higher ones dying sooner.
double bell(double t, double freq, double tau);
// Plucked/marimba voice: harmonic partials with a soft top.
double pluck(double t, double freq, double tau);
// Brass-like voice: harmonics 1..n at 1/n, brightness 0..1 closes the top.
double brass(double cycles, double brightness);

}  // namespace q3d::synth
