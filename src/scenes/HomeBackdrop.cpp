#include "scenes/HomeBackdrop.h"

#include "platform/engine/Engine.h"

namespace q3d {
namespace {

struct SoftLight {
    glm::vec2 at;  // canvas units from the middle
    float size;
    float alpha;
};

// Placed off the pages' busy middle column, so no light sits behind a button's text.
constexpr SoftLight kLights[] = {
    {{-420, 700}, 640, 0.14f}, {{460, 260}, 520, 0.11f},  {{-380, -420}, 720, 0.10f},
    {{420, -860}, 600, 0.12f}, {{-60, 1040}, 420, 0.09f},
};

}  // namespace

void buildHomeBackdrop(GameObject& canvas) {
    Image& base = ui::image(canvas, ui::fill(), {0.45f, 0.38f, 0.72f, 1.0f},
                            Sprite{}.gradient({0.62f, 0.78f, 1.0f, 1.0f}));
    base.gameObject().setName("HomeBackdrop");
    base.raycastTarget = false;
    GameObject& layer = base.gameObject();
    for (const SoftLight& l : kLights) {
        Image& light = ui::image(layer, ui::at(l.at.x, l.at.y, l.size, l.size), {1.0f, 0.95f, 1.0f, l.alpha},
                                 Sprite::circle());
        light.sprite.softness = l.size * 0.45f;
        light.raycastTarget = false;
        // A slow breath, each light on its own beat, so the page never looks printed.
        engine()
            .tweens()
            .scaleTo(light.gameObject(), glm::vec3(1.12f), 4.0f + l.size / 300.0f)
            .ease(Ease::InOutSine)
            .loops(-1, LoopType::Yoyo);
    }
    // The vignette: a wide, soft ring around the screen that shades its edges and corners.
    Image& vignette =
        ui::image(layer, ui::at(0, 0, 2300, 3000), {0.12f, 0.06f, 0.28f, 0.42f}, Sprite::ring(700.0f));
    vignette.sprite.softness = 600.0f;
    vignette.raycastTarget = false;
}

}  // namespace q3d
