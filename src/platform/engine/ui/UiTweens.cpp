// Tweens of UI properties (ui.h). Each setter holds a handle: a destroyed component is skipped.
#include "platform/engine/Engine.h"
#include "platform/ui.h"

namespace q3d::ui {

// Runs from the group's alpha at the time of the call; the setter writes through the handle.
TweenRef fade(CanvasGroup& g, float alpha, float seconds) {
    Handle<CanvasGroup> h(&g);
    return engine().tweens().value(g.gameObject(), g.alpha, alpha, seconds, [h](float v) {
        if (h) h->alpha = v;
    });
}

TweenRef colorTo(Graphic& g, const glm::vec4& color, float seconds) {
    Handle<Graphic> h(&g);
    return engine().tweens().value(g.gameObject(), g.color, color, seconds, [h](const glm::vec4& v) {
        if (h) h->color = v;
    });
}

// Tweens the whole colour with the current red, green and blue as target, so only alpha changes:
// (1, 0.5, 0, 1) faded to 0 ends at (1, 0.5, 0, 0).
TweenRef fadeTo(Graphic& g, float alpha, float seconds) {
    return colorTo(g, glm::vec4(glm::vec3(g.color), alpha), seconds);
}

TweenRef fillTo(Image& image, float amount, float seconds) {
    Handle<Image> h(&image);
    return engine().tweens().value(image.gameObject(), image.fillAmount, amount, seconds, [h](float v) {
        if (h) h->fillAmount = v;
    });
}

}  // namespace q3d::ui
