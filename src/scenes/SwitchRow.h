#pragma once
// A settings row: an icon, a name and an on/off switch on the right. The settings page and the
// level's pause card both use it, so a switch looks and works the same wherever it is.
#include <functional>
#include <string>

#include "platform/ui.h"

namespace q3d {

struct SwitchParts {
    Handle<GameObject> on, off;  // the switch's two faces; the owner shows one
};

// A row under `rows` at `place` (760 x 130 units); the switch's button is named `buttonName`
// and calls `onTap`.
SwitchParts switchRow(GameObject& rows, const std::string& glyph, const std::string& name,
                      const char* buttonName, std::function<void()> onTap, const Place& place);

}  // namespace q3d
