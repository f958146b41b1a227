#pragma once
// A coloured rectangle or procedural sprite, optionally filled partly: horizontally,
// vertically or radially (360 degrees from an origin, clockwise or not), e.g. the emptying
// ring of the level clock.
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Sprite.h"

namespace q3d {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    // fillOrigin values for each method.
    struct OriginHorizontal {
        enum { Left = 0, Right = 1 };
    };
    struct OriginVertical {
        enum { Bottom = 0, Top = 1 };
    };
    struct Origin360 {
        enum { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    };

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1.0f;      // 0..1 (clamped when drawn)
    bool fillClockwise = true;    // Radial360
    bool preserveAspect = false;  // keep the sprite square inside the rectangle (circles, icons)
    glm::vec4 shadowColor{0.0f};  // alpha 0: no drop shadow
    glm::vec2 shadowOffset{0.0f, -10.0f};
    float shadowSoftness = 24.0f;

    void populate(UiDrawList& out, const GraphicContext& ctx) override;
};

}  // namespace q3d
