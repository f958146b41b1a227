/*
 * Turns one merge into short UI effects under `layer`. The world point is projected to the screen
 * and then into the layer's local units; sparks, a rising star label, a band flash and, from a
 * multiplier of 2 up, a call-out all start in the same call. Sparks and labels are new objects per
 * merge, so quick merges overlap freely, while the band is one shared image that is restarted.
 * Tweens do the motion, and a delayed destroy removes the new objects.
 */
#include "gameplay/MergeFeedback.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace q3d {
namespace {

constexpr glm::vec4 kSpark{1.0f, 0.84f, 0.30f, 1.0f};
// Deep orange and gold with a dark shadow: the call-outs and star gains float over the pale
// board, where a light yellow was hard to read.
constexpr glm::vec4 kCallout{1.0f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kStarGain{0.93f, 0.62f, 0.05f, 1.0f};
constexpr glm::vec4 kTextShadow{0.24f, 0.16f, 0.40f, 0.85f};

TweenManager& tweens() { return engine().tweens(); }

// Effects are made per merge and gone with their last tween.
void destroyAfter(GameObject& o, float seconds) { engine().destroy(&o, seconds); }

}  // namespace

std::string MergeFeedback::comboCallout(int multiplier) {
    // An empty string tells play() to show no call-out; zero and negative values end here too. 2
    // gives "Great!", 3 "Amazing!" and 4 "x4 Combo!".
    if (multiplier < 2) return {};
    if (multiplier == 2) return "Great!";
    if (multiplier == 3) return "Amazing!";
    return fmt::format("x{} Combo!", multiplier);
}

void MergeFeedback::playAtWorld(const glm::vec3& worldPoint, int stars) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const glm::vec3 p = cam->worldToScreenPoint(worldPoint);
    play({p.x, p.y}, stars);
}

void MergeFeedback::play(const glm::vec2& screenPoint, int stars) {
    // The helpers below dereference `layer` without testing it, so they rely on this check.
    if (!layer || !layer->activeInHierarchy()) return;
    const glm::vec2 at = rectTransformOf(*layer).screenToLocal(screenPoint);
    burst(at);
    floatingStars(at, stars);
    flashBar(at.y);
    if (const std::string text = comboCallout(stars); !text.empty()) callout(text);
}

void MergeFeedback::burst(const glm::vec2& at) {
    // Evenly spread, alternating reach: lively without a random draw that would shift the
    // level's seeded sequence.
    for (int i = 0; i < sparks; ++i) {
        // Ten sparks stand 36 degrees apart: i = 1 points to 36 degrees with a reach of 170 * 0.7
        // = 119, i = 2 to 72 degrees with the full 170.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / sparks;
        const float reach = sparkReach * (i % 2 == 0 ? 1.0f : 0.7f);
        Image& spark = i % 2 == 0 ? ui::icon(*layer, "★", ui::at(at.x, at.y, 64, 64), kSpark)
                                  : ui::circle(*layer, ui::at(at.x, at.y, 36, 36), ui::colors::white);
        spark.raycastTarget = false;
        GameObject& o = spark.gameObject();
        const glm::vec3 to{at.x + std::cos(angle) * reach, at.y + std::sin(angle) * reach, 0.0f};
        tweens().moveLocal(o, to, sparkSeconds).ease(Ease::OutQuad);
        tweens().scaleTo(o, glm::vec3(0.2f), sparkSeconds).ease(Ease::InQuad);
        ui::fadeTo(spark, 0.0f, sparkSeconds).ease(Ease::InQuad);
        destroyAfter(o, sparkSeconds + 0.05f);
    }
}

void MergeFeedback::floatingStars(const glm::vec2& at, int stars) {
    Text& label = ui::bold(ui::label(*layer, fmt::format("+{} ★", stars), 70.0f, TextAnchor::MiddleCenter,
                                     ui::at(at.x, at.y + 90.0f, 320, 100), kStarGain));
    label.shadowColor = kTextShadow;
    label.raycastTarget = false;
    label.wrap = false;
    GameObject& o = label.gameObject();
    o.setLocalScale(glm::vec3(0.6f));
    tweens().scaleTo(o, glm::vec3(1.0f), 0.2f).ease(Ease::OutBack);
    tweens().moveLocal(o, {at.x, at.y + 230.0f, 0.0f}, floatSeconds).ease(Ease::OutQuad);
    // The delay makes the fade end together with the rise: 0.55 s opaque, then 0.35 s fading, 0.9
    // s in all. Keep floatSeconds above 0.35, or the delay turns negative.
    ui::fadeTo(label, 0.0f, 0.35f).delay(floatSeconds - 0.35f);
    destroyAfter(o, floatSeconds + 0.05f);
}

void MergeFeedback::callout(const std::string& text) {
    Text& label = ui::bold(
        ui::label(*layer, text, 120.0f, TextAnchor::MiddleCenter, ui::at(0, 260, 1000, 180), kCallout));
    label.shadowColor = kTextShadow;
    label.shadowOffset = {0.0f, -7.0f};
    label.raycastTarget = false;
    label.wrap = false;
    GameObject& o = label.gameObject();
    o.setLocalScale(glm::vec3(0.3f));
    tweens().scaleTo(o, glm::vec3(1.0f), 0.3f).ease(Ease::OutBack);
    ui::fadeTo(label, 0.0f, 0.3f).delay(0.8f);
    // The fade ends at 0.8 + 0.3 = 1.1 s; lengthen this along with it, or the text disappears half
    // faded.
    destroyAfter(o, 1.15f);
}

void MergeFeedback::flashBar(float y) {
    Image* flash = barFlash.get();
    if (!flash) return;
    GameObject& o = flash->gameObject();
    // An earlier merge's fade may still be running; it must end before alpha is raised, or two
    // fades would drive the same band.
    engine().tweens().kill(o);
    // The slot bar and the platform both span the screen: a band at the merge's height lights them.
    rectTransformOf(o).setAnchoredPosition({0.0f, y});
    o.setActive(true);
    flash->color.a = 0.8f;
    ui::fadeTo(*flash, 0.0f, 0.5f).delay(0.12f).ease(Ease::InQuad);
}

}  // namespace q3d
