#include "scenes/FrostUi.h"

#include "platform/ui.h"
#include "ui/SafeAreaFit.h"

namespace q3d {
namespace {

constexpr glm::vec4 kFrostEdge{0.80f, 0.94f, 1.0f, 0.85f};
constexpr glm::vec4 kFrostHaze{0.80f, 0.94f, 1.0f, 0.35f};
constexpr glm::vec4 kIce{0.62f, 0.88f, 1.0f, 0.55f};

Image& strip(GameObject& parent, const Place& place, const glm::vec4& color) {
    Image& i = ui::image(parent, place, color);
    i.raycastTarget = false;
    return i;
}

Place edge(TextAnchor side, float thickness) {
    Place p;
    const bool vertical = side == TextAnchor::MiddleLeft || side == TextAnchor::MiddleRight;
    const float at = side == TextAnchor::MiddleLeft || side == TextAnchor::LowerCenter ? 0.0f : 1.0f;
    p.anchorMin = vertical ? glm::vec2(at, 0.0f) : glm::vec2(0.0f, at);
    p.anchorMax = vertical ? glm::vec2(at, 1.0f) : glm::vec2(1.0f, at);
    p.pivot = vertical ? glm::vec2(at, 0.5f) : glm::vec2(0.5f, at);
    p.size = vertical ? glm::vec2(thickness, 0.0f) : glm::vec2(0.0f, thickness);
    return p;
}

}  // namespace

GameObject& buildFrostBorder(GameObject& root) {
    GameObject& frost = ui::element(root, "FreezeImage", ui::fill());
    ui::group(frost).blocksRaycasts = false;  // the player keeps playing inside the frost
    frost.addComponent<SafeAreaFit>();        // nothing of it hides under the banner
    for (const TextAnchor side : {TextAnchor::MiddleLeft, TextAnchor::MiddleRight, TextAnchor::UpperCenter,
                                  TextAnchor::LowerCenter}) {
        strip(frost, edge(side, 100.0f), kFrostHaze);
        strip(frost, edge(side, 36.0f), kFrostEdge);
    }
    // Flakes in the lower corners only: the upper ones hold the pause button and star counter.
    for (const TextAnchor corner : {TextAnchor::LowerLeft, TextAnchor::LowerRight}) {
        ui::icon(frost, "❄", ui::corner(corner, {0, 0}, {130, 130}), ui::colors::white).raycastTarget = false;
    }
    frost.setActive(false);
    return frost;
}

GameObject& buildIcyClock(GameObject& clockPill) {
    Image& ice = ui::panel(clockPill, ui::fill(), kIce, 64.0f);
    ice.raycastTarget = false;
    ice.gameObject().setName("IcyClock");
    // Over the clock's icon, under the digits, so the time stays crisp.
    ice.gameObject().setSiblingIndex(static_cast<int>(clockPill.childCount()) - 2);
    ice.gameObject().setActive(false);
    return ice.gameObject();
}

}  // namespace q3d
