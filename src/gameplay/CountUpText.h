#pragma once
// A number that counts up on a label instead of appearing at once: each time the object is
// shown it rolls from `from` to whatever `target` reports, then gives the label a pop.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class CountUpText : public Component {
  public:
    Handle<Text> text;
    std::function<int()> target;  // read every step: the number may still grow while it rolls
    int from = 0;
    float seconds = 0.8f;

    // The value shown `progress` (0..1) of the way from `from` to `to`.
    static int shownAt(int from, int to, float progress);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace q3d
