#pragma once
// One line of keyboard text entry. A tap focuses the field; while focused it takes the text
// the window types (ui::textInput), backspace and enter (ui::textBackspace, ui::textSubmit).
// Enter or a tap elsewhere ends editing (onEndEdit). Control characters are dropped and
// the text never exceeds characterLimit characters (0: no limit).
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace q3d {

class Image;

class InputField : public Selectable {
  public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;  // shown while the text is empty
    Handle<Image> caret;       // blinks at the end of the text while focused
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);  // filtered and cut to the limit; notifies on change
    bool isFocused() const;
    void activate();    // takes the keyboard focus
    void deactivate();  // ends editing (onEndEdit) when focused

    // Typing, fed by the UI system while focused.
    void insert(const std::string& utf8);
    void backspace();
    void submit();

    void onPointerClick(const UiPointer&) override;
    void lateUpdate() override;
    void onDisable() override;

  private:
    std::string filtered(const std::string& utf8, std::size_t room) const;
    std::string text_;
    double focusTime_ = 0.0;
};

}  // namespace q3d
