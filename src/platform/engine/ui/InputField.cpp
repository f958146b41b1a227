/*
 * Edits one line of text at its end and reports changes through events. UiSystem holds the focus,
 * so the field counts as focused only while UiSystem names it. Typing and backspace change text_,
 * restart the caret's blink and raise onValueChanged; lateUpdate() then copies the text to its
 * element and places the caret. Giving up focus through deactivate() raises onEndEdit.
 */
#include "platform/engine/ui/InputField.h"

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/UiSystem.h"

namespace q3d {

namespace {
// Covers tabs, line breaks and Unicode's line and paragraph separators, which keeps the text on
// one line.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }
}  // namespace

std::string InputField::filtered(const std::string& utf8, std::size_t room) const {
    std::u32string out;
    for (char32_t c : decodeUtf8(utf8)) {
        // Room is counted in kept code points, so dropped ones use none: a, tab, b with room 2
        // gives ab.
        if (out.size() >= room) break;
        if (!isControl(c)) out.push_back(c);
    }
    return encodeUtf8(out);
}

void InputField::setText(const std::string& text) {
    const std::size_t limit = characterLimit > 0 ? static_cast<std::size_t>(characterLimit)
                                                 : std::numeric_limits<std::size_t>::max();
    std::string next = filtered(text, limit);
    // Compared after filtering, so text that comes out the same raises no event.
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.invoke(text_);
}

bool InputField::isFocused() const { return UiSystem::instance().focused() == this; }

void InputField::activate() {
    if (!isActiveAndEnabled() || !isInteractable() || isFocused()) return;
    UiSystem::instance().setFocus(this);
    focusTime_ = engine().time().unscaledTime;
}

void InputField::deactivate() {
    if (!isFocused()) return;
    // Focus is cleared before the event, so a handler that calls deactivate() again returns at
    // once.
    UiSystem::instance().setFocus(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::insert(const std::string& utf8) {
    std::size_t room = std::numeric_limits<std::size_t>::max();
    if (characterLimit > 0) {
        const std::size_t have = decodeUtf8(text_).size();
        const auto limit = static_cast<std::size_t>(characterLimit);
        // With a limit of 10 and 8 characters present, 2 more fit; text already over the limit
        // leaves 0, not a wrapped-around difference.
        room = have >= limit ? 0 : limit - have;
    }
    const std::string add = filtered(utf8, room);
    if (add.empty()) return;
    text_ += add;
    focusTime_ = engine().time().unscaledTime;  // the caret shows while typing
    onValueChanged.invoke(text_);
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Decoded first so that a whole code point goes, not one byte of it.
    std::u32string chars = decodeUtf8(text_);
    chars.pop_back();
    text_ = encodeUtf8(chars);
    focusTime_ = engine().time().unscaledTime;
    onValueChanged.invoke(text_);
}

void InputField::submit() {
    onSubmit.invoke(text_);
    deactivate();
}

void InputField::onPointerClick(const UiPointer&) { activate(); }

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    if (textComponent) textComponent->text = text_;
    if (placeholder && placeholder->enabled() != text_.empty()) placeholder->setEnabled(text_.empty());
    if (!caret) return;
    const bool focused = isFocused();
    const double since = engine().time().unscaledTime - focusTime_;
    // At 2.3 seconds the remainder 0.3 shows the caret; at 2.7 it is hidden.
    const bool show = focused && std::fmod(since, 1.0) < 0.5;  // blinks once a second
    if (caret->enabled() != show) caret->setEnabled(show);
    if (!show || !textComponent) return;
    // The caret is a child of the text element: place it after the last character.
    RectTransform& crt = caret->rectTransform();
    const RectTransform& trt = textComponent->rectTransform();
    const glm::vec3 end = textComponent->endCaret();
    crt.anchorMin = crt.anchorMax = trt.pivot;
    crt.pivot = glm::vec2(0.0f, 0.0f);
    crt.sizeDelta.y = end.z;
    crt.setAnchoredPosition(glm::vec2(end.x + 4.0f, end.y - end.z * 0.22f));
}

void InputField::onDisable() {
    // A focused field ends its edit when disabled.
    deactivate();
    Selectable::onDisable();
}

}  // namespace q3d
