#pragma once
// A press-and-release control. onClick runs when a press that began on the button ends over
// it while the button is interactable; a press dragged into a scroll list does not click.
#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace q3d {

class Text;

class Button : public Selectable {
  public:
    Event<> onClick;
    Handle<Text> label;  // the caption, when the button has one (builders set it)

    void onPointerClick(const UiPointer&) override;
    // Runs onClick as a tap would (ignored while not interactable).
    void press();
};

}  // namespace q3d
