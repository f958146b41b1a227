/*
 * Animates banked stars into the player's total each time its object is switched on. Enabling
 * takes the start and end numbers, makes the star icons and gives each a delayed flight; each
 * arrival then calls back to remove its icon and raise the displayed total. Disabling ends the
 * show early, leaving the final number on the label.
 */
#include "gameplay/WinStarsFlight.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "gameplay/StarManager.h"
#include "platform/engine/Engine.h"
#include "storage/PlayerState.h"

namespace q3d {
namespace {

// Goes through screen space, so the two objects need not share a parent; the result is a local
// position in the layer.
glm::vec3 centreIn(GameObject& layer, GameObject& o) {
    const glm::vec2 p = rectTransformOf(layer).screenToLocal(rectTransformOf(o).screenCenter());
    return {p.x, p.y, 0.0f};
}

}  // namespace

int WinStarsFlight::flyingStarsFor(int banked) { return std::clamp(banked, 0, maxFlyingStars); }

void WinStarsFlight::onEnable() {
    const StarManager* stars = StarManager::instance.get();
    const int banked = stars ? stars->starsBanked : 0;
    total_ = playerState().userProfile.stars;
    // The start is capped at the real total, so the count can't run downwards.
    from_ = stars ? std::min(stars->starsShown, total_) : total_;
    ui::setText(wonText, fmt::format("+{}", banked));
    const int flying = flyingStarsFor(banked);
    ui::setText(totalText, std::to_string(from_));
    // Without a layer, both end points and at least one star there is nothing to fly, so the final
    // total appears at once.
    if (!layer || !source || !counter || flying == 0) {
        ui::setText(totalText, std::to_string(total_));
        return;
    }
    const glm::vec3 from = centreIn(*layer, *source);
    const glm::vec3 to = centreIn(*layer, *counter);
    Handle<WinStarsFlight> self(this);
    for (int i = 0; i < flying; ++i) {
        Image& star = ui::icon(*layer, "★", ui::at(from.x, from.y, 90, 90), ui::colors::gold);
        star.raycastTarget = false;
        GameObject& o = star.gameObject();
        flying_.emplace_back(&o);
        // Star 0 leaves at 0.35 s and lands at 0.90 s; an eighth star leaves at 0.98 s and lands
        // at 1.53 s.
        const float delay = 0.35f + spacingSeconds * static_cast<float>(i);
        o.setLocalScale(glm::vec3(0.0f));
        engine().tweens().scaleTo(o, glm::vec3(1.0f), 0.15f).delay(delay);
        engine()
            .tweens()
            .moveLocal(o, to, flightSeconds)
            .delay(delay)
            .ease(Ease::InQuad)
            .onComplete([self, i, flying] {
                if (WinStarsFlight* w = self.get()) w->landed(i, flying);
            });
    }
}

void WinStarsFlight::landed(int index, int flying) {
    if (static_cast<std::size_t>(index) < flying_.size() && flying_[index])
        engine().destroy(flying_[index].get());
    // Each landing adds its share; the last one shows the exact total.
    const int shown = index + 1 == flying ? total_ : from_ + (total_ - from_) * (index + 1) / flying;
    // The division drops fractions: from 100 to 120 with 8 stars, the first landing shows 102, the
    // second 105 and the last 120.
    ui::setText(totalText, std::to_string(shown));
    if (counter) {
        // Landings come 0.09 s apart but a punch lasts 0.2 s, so the running one is stopped and
        // the scale reset, or the pill would drift in size.
        engine().tweens().kill(*counter);
        counter->setLocalScale(glm::vec3(1.0f));
        engine().tweens().punchScale(*counter, glm::vec3(0.15f), 0.2f);
    }
}

void WinStarsFlight::onDisable() {
    for (const Handle<GameObject>& o : flying_) {
        if (o) engine().destroy(o.get());
    }
    flying_.clear();
    ui::setText(totalText, std::to_string(total_));
}

}  // namespace q3d
