/*
 * Turns a tween's progress into eased progress with a formula per curve, keeping nothing between
 * calls. applyEase clamps t to 0..1 and picks the curve. The three elastic curves share one
 * helper, which the In and InOut forms mirror or halve.
 */
#include "platform/engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace q3d {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1, where the bounces touch the end value: at t = 1/2.75, 2/2.75 and
// 2.5/2.75. Between them the curve dips to 0.75, 0.9375 and 0.984375.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t, const EaseParams& p) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // An amplitude below 1 would put 1 / a outside the domain of asin. The shift s makes the curve
    // start at 0: at t = 0 the sine term is a * -(1 / a) = -1, and 1 is added.
    const float a = std::max(1.0f, p.overshoot);
    const float period = p.period > 0 ? p.period : 0.3f;
    const float s = period / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

}  // namespace

float applyEase(Ease ease, float t, const EaseParams& p) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = p.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            // Goes below zero first: with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
        }
        case Ease::InElastic:
            return 1 - outElastic(1 - t, p);
        case Ease::OutElastic:
            return outElastic(t, p);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - outElastic(1 - 2 * t, p)) / 2 : (1 + outElastic(2 * t - 1, p)) / 2;
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::Punch: {
            // Swings out to the full amount and back, dying away, ending exactly at the start.
            if (t <= 0 || t >= 1) return 0.0f;
            // Two and a half swings under a straight decay: t = 0.1 gives 0.9 and t = 0.3 gives
            // -0.7.
            return std::sin(t * kPi * 2 * 2.5f) * (1 - t);
        }
        case Ease::Shake:
            return t >= 1 ? 0.0f : 1 - t;  // envelope; the wobble is the tween's
    }
    return t;
}

}  // namespace q3d
