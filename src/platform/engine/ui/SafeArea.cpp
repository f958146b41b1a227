/*
 * Stretches the element over its parent, then insets it by the safe area converted from pixels to
 * canvas units: at scale 2, a 60 pixel top inset becomes -30.
 */
#include "platform/engine/ui/SafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace q3d {

void SafeArea::fit() {
    RectTransform& rect = rectTransformOf(gameObject());
    const Canvas* canvas = rect.canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const ScreenInsets insets = safeInsets();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.setOffsets({0.0f, insets.bottom / scale}, {0.0f, -insets.top / scale});
}

}  // namespace q3d
