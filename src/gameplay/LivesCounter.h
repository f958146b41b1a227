#pragma once
// A label that shows the player's lives each time its panel is shown.
#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class LivesCounter : public Component {
  public:
    Handle<Text> text;

    void onEnable() override;
};

}  // namespace q3d
