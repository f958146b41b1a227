/*
 * Assembles dialogs from shared parts: a root filling its parent, a backdrop, a card with a title
 * ribbon, and a close button. Pushed screens and the panels a level hides in place use the same
 * card, so a change to it reaches both. The opening motion works on the finished panel and takes
 * the panel's scale at that moment as its goal.
 */
#include "ui/DialogParts.h"

#include <algorithm>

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
    // The ribbon rides on the card's top edge, so the title reads first and the card's whole
    // face stays free for what the dialog says.
    Image& ribbon =
        ui::panel(obj, ui::corner(TextAnchor::UpperCenter, {0, 60}, {std::min(700.0f, size.x - 120.0f), 150}),
                  dialogStyle::ribbonColor, 48.0f, true);
    ribbon.raycastTarget = false;
    Text& t = ui::bold(ui::label(ribbon.gameObject(), "", dialogStyle::titleSize, TextAnchor::MiddleCenter,
                                 ui::fill(24.0f), ui::colors::white));
    // A long title shrinks from titleSize down to 40 to fit the ribbon.
    t.bestFit = true;
    t.minSize = 40.0f;
    t.maxSize = dialogStyle::titleSize;
    title = Handle<Text>(&t);
    return obj;
}

Button& dialogCloseButton(GameObject& card, std::function<void()> onClick) {
    Button& b = ui::iconButton(card, "✕", std::move(onClick),
                               ui::corner(TextAnchor::UpperRight, {30, 30}, {110, 110}), ui::colors::red);
    b.gameObject().setName("CloseButton");
    return b;
}

DialogLayer hiddenDialog(GameObject& parent, const std::string& name, const std::string& title,
                         const glm::vec2& size) {
    GameObject& layer = ui::element(parent, name, ui::fill());
    Handle<Text> titleText;
    GameObject& card = dialogCard(layer, size, titleText);
    titleText->text = title;
    // Hidden only once it is complete; the caller shows it through the returned layer.
    layer.setActive(false);
    return {layer, card, *titleText};
}

glm::vec3 playDialogOpening(GameObject& screenObj, GameObject& panel, const GrowMotion& motion) {
    // Read before the scale is zeroed below, or the panel would grow to nothing. The caller must
    // have set the final scale, for example with fitDialogToScreen, by now.
    const glm::vec3 targetScale = panel.localScale();
    // An earlier tween still running on the panel would fight the new one over its scale.
    engine().tweens().kill(panel);
    panel.setLocalScale(glm::vec3(0.0f));
    const glm::vec3 at = screenObj.localPosition();
    // Only x is reset, which undoes a sideways slide; y and z keep their values.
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
