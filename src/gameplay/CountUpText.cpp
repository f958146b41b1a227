/*
 * Rolls a label's number with a tween owned by the label's object, so killing that object's tweens
 * in either hook ends the roll. Enabling restarts from `from`; disabling writes the final number
 * at once.
 */
#include "gameplay/CountUpText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"

namespace q3d {

int CountUpText::shownAt(int from, int to, float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Adding 0.5 before floor rounds to nearest in both directions: 0 to 10 at 0.25 gives
    // floor(3.0) = 3, and 10 to 0 gives floor(-2.0) = -2, so 8.
    return from + static_cast<int>(std::floor(static_cast<float>(to - from) * p + 0.5f));
}

void CountUpText::onEnable() {
    if (!text || !target) return;
    Handle<CountUpText> self(this);
    GameObject& label = text->gameObject();
    // Kill before resetting the scale, or an unfinished pop would keep writing to it.
    engine().tweens().kill(label);
    label.setLocalScale(glm::vec3(1.0f));
    ui::setText(text, std::to_string(from));
    engine()
        .tweens()
        .value(label, 0.0f, 1.0f, seconds,
               [self](float p) {
                   if (CountUpText* c = self.get())
                       ui::setText(c->text, std::to_string(shownAt(c->from, c->target(), p)));
               })
        .ease(Ease::OutQuad)
        .onComplete([self] {
            CountUpText* c = self.get();
            if (!c || !c->text) return;
            ui::setText(c->text, std::to_string(c->target()));
            engine().tweens().punchScale(c->text->gameObject(), glm::vec3(0.3f), 0.3f);
        });
}

void CountUpText::onDisable() {
    // Hidden mid-roll: the label keeps the true number.
    if (!text || !target) return;
    engine().tweens().kill(text->gameObject());
    text->gameObject().setLocalScale(glm::vec3(1.0f));
    ui::setText(text, std::to_string(target()));
}

}  // namespace q3d
