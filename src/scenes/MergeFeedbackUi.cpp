/*
 * Adds the MergeFeedback component and hands it a full-size effect layer and a hidden flash bar to
 * play on.
 */
#include "scenes/MergeFeedbackUi.h"

#include "gameplay/MergeFeedback.h"
#include "platform/ui.h"

namespace q3d {

MergeFeedback& buildMergeFeedback(GameObject& managers, GameObject& root) {
    auto& feedback = managers.addComponent<MergeFeedback>();
    GameObject& layer = ui::element(root, "MergeEffects", ui::fill());
    ui::group(layer).blocksRaycasts = false;  // effects never take a tap meant for an object
    // The anchors span the full width, so a size of 0 across adds nothing; the bar is 190 high
    // about the middle.
    Place band;
    band.anchorMin = {0.0f, 0.5f};
    band.anchorMax = {1.0f, 0.5f};
    band.size = {0.0f, 190.0f};
    Image& flash = ui::image(layer, band, {1.0f, 1.0f, 0.92f, 0.0f});
    flash.raycastTarget = false;
    flash.gameObject().setName("BarFlash");
    flash.gameObject().setActive(false);
    feedback.layer = Handle<GameObject>(&layer);
    feedback.barFlash = Handle<Image>(&flash);
    return feedback;
}

}  // namespace q3d
