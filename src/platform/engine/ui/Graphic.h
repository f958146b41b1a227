#pragma once
// Base of every drawn UI element (Image, Text): a colour, whether it catches touches, and
// the tint a control puts on it (pressed, disabled). The drawn colour is color * tint *
// the alpha of the canvas groups above.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

class RectTransform;
struct UiDrawList;
class GlyphAtlas;
class PictureLibrary;
struct UiRect;

// What a graphic needs to emit its quads.
struct GraphicContext {
    glm::mat3 toScreen{1.0f};  // own units -> screen pixels
    float canvasScale = 1.0f;  // pixels per canvas unit (glyph sizes)
    float alpha = 1.0f;        // canvas groups
    const UiRect* clip = nullptr;
    GlyphAtlas* atlas = nullptr;
    PictureLibrary* pictures = nullptr;
};

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    glm::vec4 tint{1.0f};  // written by Selectable

    RectTransform& rectTransform() const;
    glm::vec4 drawnColor(float groupAlpha) const { return color * tint * glm::vec4(1, 1, 1, groupAlpha); }

    virtual void populate(UiDrawList& out, const GraphicContext& ctx) = 0;

    void awake() override;
};

}  // namespace q3d
