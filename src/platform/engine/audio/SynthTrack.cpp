/*
 * Layers synthesised voices in a double-precision mix and turns it into a float SoundBuffer at the
 * end. Voices are summed by add with no limit on level; finish then measures the loudest sample
 * and scales everything by it, so a voice's amplitude only matters relative to the others. The
 * voice functions compute each sample from time or phase alone, while Noise and Filter carry state
 * between calls and so depend on sample order.
 */
#include "platform/engine/audio/SynthTrack.h"

#include <algorithm>

namespace q3d::synth {

namespace {
int validRate(int sampleRate) { return sampleRate > 0 ? sampleRate : 44100; }
// A negative length gives no samples and a part sample is cut off: 0.00015 s at 44100 is 6.6, so 6
// samples.
std::size_t sampleCount(int rate, double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate);
}
}  // namespace

SynthTrack::SynthTrack(int sampleRate, double seconds)
    : rate_(validRate(sampleRate)), mix_(sampleCount(rate_, seconds), 0.0) {}

double SynthTrack::lengthOf(int sampleRate, double seconds) {
    const int rate = validRate(sampleRate);
    return static_cast<double>(sampleCount(rate, seconds)) / rate;
}

void SynthTrack::add(double start, double duration, const std::function<double(double)>& fn) {
    // A negative start is moved to 0, not trimmed, so the voice still plays from its own t = 0.
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
    const auto count = static_cast<std::size_t>(std::max(0.0, duration) * rate_);
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        mix_[first + i] += fn(static_cast<double>(i) / rate_);
    }
}

SoundBuffer SynthTrack::finish(double peak) {
    double top = 0.0;
    for (double s : mix_) top = std::max(top, std::fabs(s));
    // A silent mix gets gain 0 instead of a division by zero.
    const double gain = top > 0.0 ? peak / top : 0.0;
    const std::size_t fade = std::min(mix_.size(), static_cast<std::size_t>(0.008 * rate_));
    SoundBuffer out;
    out.sampleRate = rate_;
    out.samples.resize(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        double s = mix_[i] * gain;
        const std::size_t fromEnd = mix_.size() - 1 - i;
        // At 44100 the fade covers 352 samples, and the last one is exactly 0.
        if (fromEnd < fade) s *= static_cast<double>(fromEnd) / static_cast<double>(fade);
        out.samples[i] = static_cast<float>(std::clamp(s, -1.0, 1.0));
    }
    return out;
}

double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

void Filter::run(double in, double cutoff, double q) {
    // Capping the cutoff at a sixth of the rate keeps f at or below 2 * sin(pi / 6) = 1.
    const double f = 2.0 * std::sin(std::numbers::pi * std::clamp(cutoff, 10.0, rate_ / 6.0) / rate_);
    const double damping = 1.0 / std::max(q, 0.5);
    low_ += f * band_;
    high_ = in - low_ - damping * band_;
    band_ += f * high_;
}

double bell(double t, double freq, double tau) {
    struct Partial {
        double ratio, amp, decay;
    };
    static constexpr Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.55}, {3.01, 0.22, 0.35}, {4.17, 0.12, 0.22}, {5.43, 0.06, 0.15}};
    double s = 0.0;
    for (const Partial& p : partials)
        s += p.amp * sine(freq * p.ratio * t) * attackDecay(t, 0.002, tau * p.decay);
    return s;
}

double pluck(double t, double freq, double tau) {
    double s = 0.0;
    for (int n = 1; n <= 5; ++n) {
        s += sine(freq * n * t) / std::pow(n, 1.6) * attackDecay(t, 0.003, tau / std::pow(n, 0.7));
    }
    return s;
}

double brass(double cycles, double brightness) {
    double s = 0.0;
    // At brightness 0 only the fundamental is left, because pow(0, 0) is 1.
    for (int n = 1; n <= 7; ++n) s += sine(cycles * n) / n * std::pow(brightness, 0.8 * (n - 1));
    return s;
}

}  // namespace q3d::synth
