#pragma once
// Easing curves for tweens: t in [0,1] -> eased progress (may overshoot for back/elastic).
namespace q3d {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce,
    Punch,  // returns to the start: a damped swing around it
    Shake,  // returns to the start: a damped random wobble (handled by the tween)
};

struct EaseParams {
    float overshoot = 1.70158f;  // back: how far past the end; elastic: amplitude
    float period = 0.3f;         // elastic: oscillation period as a fraction of the tween
};

float applyEase(Ease ease, float t, const EaseParams& p = {});

}  // namespace q3d
