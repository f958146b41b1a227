#pragma once
// The shared look and motions of the game's dialogs: a full-screen screen root, a dimmed
// backdrop, a rounded card with a title, and the "grow from nothing" opening.
#include <functional>
#include <string>

#include "platform/ui.h"

namespace q3d {

namespace dialogStyle {
inline constexpr float titleSize = 74.0f;
inline constexpr float bodySize = 48.0f;
inline constexpr float cardRadius = 56.0f;
inline constexpr float buttonHeight = 150.0f;
inline constexpr glm::vec4 titleColor{0.42f, 0.30f, 0.78f, 1.0f};
inline constexpr glm::vec4 ribbonColor{0.62f, 0.45f, 0.90f, 1.0f};  // the title ribbon
}  // namespace dialogStyle

// A screen's root: stretched over its parent, so its local x slides the whole screen.
GameObject& screenRoot(GameObject& parent, const std::string& name);
// The one frame of every dialog: a dim backdrop over `root`, and a card centred on it with a
// drop shadow and a title ribbon across its top edge; returns the card's object (the panel
// that is scaled) and writes its title label.
GameObject& dialogCard(GameObject& root, const glm::vec2& size, Handle<Text>& title);
// The close control in a card's upper right corner: a dialog's way out on a phone without a
// back key.
Button& dialogCloseButton(GameObject& card, std::function<void()> onClick);

// A hidden full-screen layer holding a titled dialog card, for the panels a level shows and
// hides in place rather than pushing them on the screen stack.
struct DialogLayer {
    GameObject& layer;
    GameObject& card;
    Text& title;
};
DialogLayer hiddenDialog(GameObject& parent, const std::string& name, const std::string& title,
                         const glm::vec2& size);

// Opening of a dialog: the panel's current scale is its target, it starts at 0 and grows
// back while the screen stands at x = 0. Returns the target scale.
struct GrowMotion {
    float seconds;
    Ease ease;
    float overshoot;
    float period;
    float delay;
};
glm::vec3 playDialogOpening(GameObject& screenObj, GameObject& panel, const GrowMotion& motion);

}  // namespace q3d
