#pragma once
// What the star chest and the level chest share: the chest on the home page (fill bar,
// counter, picture, idle wobble while it can be opened) and the open-and-claim dialog
// (glow, chest icon, three reward tiles, open and claim buttons), with the dialog's motions.
#include <glm/glm.hpp>

#include "platform/ui.h"
#include "progression/ChestPicture.h"

namespace q3d {

// Shows or hides an object (or a label's object) when it still exists.
void setShown(const Handle<GameObject>& o, bool on);
void setShown(const Handle<Text>& t, bool on);
// Whether a stack screen is open: chests do not open under one.
bool screenStackOpen();

// The chest on the home page.
struct ChestDisplay {
    Handle<Image> fillImage;
    Handle<Text> counterText;
    ChestPicture chestImage;
    Handle<GameObject> fullchest, inProgressChest;  // the "tap to open" and "in progress" captions
    Handle<Button> button;                          // the tap on the chest
};
// Draws the closed or the full presentation; the full chest wobbles until drawn closed again.
void drawChest(const ChestDisplay& view, bool full);
void stopChestWobble(const ChestDisplay& view);

// The open-and-claim dialog.
struct ChestDialog {
    Handle<GameObject> screen;       // the dialog with its backdrop
    Handle<GameObject> dialogPanel;  // the card, fitted to the screen
    ChestPicture openChestIcon;
    Handle<GameObject> spinnerImageRect;  // the glow behind the chest
    Handle<GameObject> reward1, reward2, reward3;
    Handle<Text> gemText, powerupText, boosterText;
    Handle<Button> openButton, claimButton, closeButton;
};
// Builds the dialog under `parent` (hidden); the buttons are wired by the chest.
ChestDialog buildChestDialog(GameObject& parent, const std::string& name, const std::string& title,
                             const std::string& powerupGlyph, const std::string& boosterGlyph,
                             const glm::vec4& chestColor);
// The dialog's first state: tiles hidden, chest closed at its rest position then raised,
// glow turning, open button shown.
void showClosedChestDialog(const ChestDialog& d, const glm::vec3& chestRestPos);
// Open: the tiles grow in, the chest drops and opens, claim replaces open.
void showChestRewards(const ChestDialog& d, const glm::vec3& chestRestPos);
void hideChestDialog(const ChestDialog& d);

// The fly-in of the reward towards the diamond counter.
struct ChestFlyIn {
    Handle<GameObject> gemAnimation;
    Handle<Text> gemAnimText;     // "+" followed by the diamonds
    Handle<Text> gemPopupText;    // the pop-up over the chest
    Handle<GameObject> gemTotal;  // the diamond counter's icon
};

}  // namespace q3d
