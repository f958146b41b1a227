#include "gameplay/UITextManager.h"

#include <string>

#include "app/Globals.h"

namespace q3d {
namespace {

void setText(const Handle<Text>& label, const std::string& value) {
    if (label) label->text = value;
}

}  // namespace

void UITextManager::awake() { instance = Handle<UITextManager>(this); }

void UITextManager::start() { updateTextUI(); }

void UITextManager::updateTextUI() {
    const UserProfile& p = globals().userProfile;
    setText(hintQtyText, std::to_string(p.hints));
    setText(timeFreezeQtyText, std::to_string(p.timeFreeze));
    setText(timeExtQtyText, std::to_string(p.timeExt));
    setText(magnetQtyText, std::to_string(p.magnets));
    setText(diaQtyText, std::to_string(p.currency));
    setText(levelNoText, "LEVEL " + std::to_string(p.curLevel));
    setText(levelNoText1, "LEVEL " + std::to_string(p.curLevel));
    setText(lifeQtyText, p.lives > 4 ? std::string("FULL") : std::to_string(p.lives));
}

void UITextManager::updateTextUIIfPresent() {
    if (instance) instance->updateTextUI();
}

}  // namespace q3d
