#include "ui/DialogParts.h"

#include "platform/engine/Engine.h"

namespace q3d {

GameObject& screenRoot(GameObject& parent, const std::string& name) {
    return ui::element(parent, name, ui::fill());
}

GameObject& dialogCard(GameObject& root, const glm::vec2& size, Handle<Text>& title) {
    ui::backdrop(root);
    Image& card =
        ui::panel(root, ui::at(0, 0, size.x, size.y), ui::colors::card, dialogStyle::cardRadius, true);
    GameObject& obj = card.gameObject();
    obj.setName("Dialog");
    Image& band =
        ui::panel(obj, ui::topBand(170.0f, 18.0f), dialogStyle::headerColor, dialogStyle::cardRadius - 14.0f);
    band.raycastTarget = false;
    Text& t = ui::label(band.gameObject(), "", dialogStyle::titleSize, TextAnchor::MiddleCenter,
                        ui::fill(24.0f), dialogStyle::titleColor);
    t.fontStyle = FontStyle::Bold;
    t.bestFit = true;
    t.minSize = 40.0f;
    t.maxSize = dialogStyle::titleSize;
    title = Handle<Text>(&t);
    return obj;
}

glm::vec3 playDialogOpening(GameObject& screenObj, GameObject& panel, const GrowMotion& motion) {
    const glm::vec3 targetScale = panel.localScale();
    engine().tweens().kill(panel);
    panel.setLocalScale(glm::vec3(0.0f));
    const glm::vec3 at = screenObj.localPosition();
    screenObj.setLocalPosition({0.0f, at.y, at.z});
    engine()
        .tweens()
        .scaleTo(panel, targetScale, motion.seconds)
        .ease(motion.ease)
        .overshoot(motion.overshoot)
        .period(motion.period)
        .delay(motion.delay);
    return targetScale;
}

}  // namespace q3d
