#include "ui/SafeAreaFit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace q3d {

void SafeAreaFit::onEnable() {
    RectTransform& rt = rectTransformOf(gameObject());
    const Canvas* canvas = rt.canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Fitted on every show: the banner may be made, or the window resized, after the build.
    const ScreenInsets covered = safeInsets();
    rt.setOffsets({rt.offsetMin().x, covered.bottom / scale}, {rt.offsetMax().x, -covered.top / scale});
}

}  // namespace q3d
