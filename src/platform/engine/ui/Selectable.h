#pragma once
// Base of the controls: the interactable flag (together with the canvas groups above) and
// the colour tint of its target graphic for the normal, pressed and disabled states.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UiPointerHandler.h"

namespace q3d {

class Selectable : public Component, public UiPointerHandler {
  public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // defaults to the Graphic on the same object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag, and every canvas group above allows interaction.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    bool acceptsPointer() const override { return isActiveAndEnabled() && isInteractable(); }
    void onPointerDown(const UiPointer&) override { pressed_ = true; }
    void onPointerUp(const UiPointer&) override { pressed_ = false; }
    void onPointerCancel() override { pressed_ = false; }

    void start() override;
    void lateUpdate() override;  // applies the tint
    void onDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace q3d
