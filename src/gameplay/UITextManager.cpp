/*
 * Copies the profile's counters into the scene's labels, once when the component starts and again
 * whenever a caller asks through the static entry point.
 */
#include "gameplay/UITextManager.h"

#include <string>

#include "platform/ui.h"
#include "storage/PlayerState.h"

namespace q3d {
namespace {}  // namespace

void UITextManager::awake() { instance = Handle<UITextManager>(this); }

void UITextManager::start() { updateTextUI(); }

void UITextManager::updateTextUI() {
    const UserProfile& p = playerState().userProfile;
    ui::setText(hintQtyText, std::to_string(p.hints));
    ui::setText(timeFreezeQtyText, std::to_string(p.timeFreeze));
    ui::setText(timeExtQtyText, std::to_string(p.timeExt));
    ui::setText(magnetQtyText, std::to_string(p.magnets));
    ui::setText(diaQtyText, std::to_string(p.currency));
    ui::setText(levelNoText, "LEVEL " + std::to_string(p.curLevel));
    ui::setText(levelNoText1, "LEVEL " + std::to_string(p.curLevel));
    // Five or more lives read FULL, while 4 still shows as a number.
    ui::setText(lifeQtyText, p.lives > 4 ? std::string("FULL") : std::to_string(p.lives));
}

// Testing the handle first lets callers refresh in scenes that have no such component.
void UITextManager::updateTextUIIfPresent() {
    if (instance) instance->updateTextUI();
}

}  // namespace q3d
