#pragma once
// Writes the player's counters into the labels of a scene; each label may be absent.
#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class UITextManager : public Component {
  public:
    static inline Handle<UITextManager> instance;

    Handle<Text> hintQtyText, timeFreezeQtyText, timeExtQtyText, magnetQtyText, diaQtyText, levelNoText,
        levelNoText1, lifeQtyText;

    // Refreshes every present label from the profile; safe to call when no instance exists
    // through updateTextUIIfPresent().
    void updateTextUI();
    static void updateTextUIIfPresent();

    void awake() override;
    void start() override;
};

}  // namespace q3d
