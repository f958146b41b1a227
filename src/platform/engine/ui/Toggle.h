#pragma once
// An on/off control: a click flips isOn and shows or hides its check graphic.
#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace q3d {

class Toggle : public Selectable {
  public:
    Handle<Graphic> graphic;  // shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);  // notifies when it changes
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(const UiPointer&) override;
    void lateUpdate() override;

  private:
    bool isOn_ = false;
};

}  // namespace q3d
