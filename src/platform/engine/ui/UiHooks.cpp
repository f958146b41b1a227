// The platform-facing functions of ui.h: typed text, hit tests and drags.
#include "platform/ui.h"

namespace q3d::ui {

void textInput(const std::string& utf8) { UiSystem::instance().textInput(utf8); }
void textBackspace() { UiSystem::instance().textBackspace(); }
void textSubmit() { UiSystem::instance().textSubmit(); }
bool wantsTextInput() { return UiSystem::instance().focused() != nullptr; }
Graphic* raycast(const glm::vec2& screenPoint) { return UiSystem::instance().raycast(screenPoint); }
bool blocksPointer(const glm::vec2& screenPoint) { return UiSystem::instance().blocksPointer(screenPoint); }
bool dragTakenByControl(int fingerId) { return UiSystem::instance().dragTakenByControl(fingerId); }

}  // namespace q3d::ui
