/*
 * Types into a text field through the global ui text calls and checks focus, filtering, length
 * limit, submit and caret. Text goes to the focused field only, so tests first focus it by a tap
 * or by activate(). The fixture subscribes to the end-edit and submit events and records their
 * texts, so the order and number of calls can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace q3d::test {
namespace {

struct InputFieldTest : UiFixture {
    InputField* field = nullptr;
    // C++ destroys these before the base fixture's destructor runs, while the handlers keep
    // writing to them through this. That is why the destructor below resets the engine itself.
    std::vector<std::string> ended, submitted;

    InputFieldTest() {
        field = &ui::inputField(*root, ui::at(0, 0, 800, 120), "Your name", 8);
        field->onEndEdit.subscribe([this](const std::string& t) { ended.push_back(t); });
        field->onSubmit.subscribe([this](const std::string& t) { submitted.push_back(t); });
        harness.frames(1);
    }
    // The scene goes (ending any edit) while the recorders above still exist.
    ~InputFieldTest() override { engine().reset(); }
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextIsEntered) {
    ui::textInput("ignored");  // nothing is focused yet
    EXPECT_FALSE(ui::wantsTextInput());
    tap(onScreen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui::wantsTextInput());
    ui::textInput("Ann");
    ui::textInput("a");
    harness.frames(1);
    // "ignored" is missing: text sent without focus is dropped, not kept for the next field.
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(field->textComponent->text, "Anna");
    EXPECT_FALSE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->activate();
    ui::textInput("Zoë Ünal");  // 8 characters, 10 bytes
    ui::textInput("x");
    EXPECT_EQ(field->text(), "Zoë Ünal");
    ui::textBackspace();
    ui::textBackspace();
    ui::textBackspace();
    // Each backspace takes one whole character: l, a and n go and the two-byte letters stay
    // intact.
    EXPECT_EQ(field->text(), "Zoë Ü");
    ui::textInput("nal!!!");
    // Five characters were left, so three of the six new ones fit; the rest is cut and not refused
    // as a whole.
    EXPECT_EQ(field->text(), "Zoë Ünal");
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenUtf8AreNotEntered) {
    field->activate();
    ui::textInput("a\nb\tc\x1b");
    EXPECT_EQ(field->text(), "abc");
    ui::textInput("\xff");
    EXPECT_EQ(field->text(), "abc\xEF\xBF\xBD");  // the replacement character, never raw bytes
    field->setText("line1\r\nline2 and more");
    // setText filters and limits too: without the line break the text is "line1line2 and more",
    // and its first 8 characters remain.
    EXPECT_EQ(field->text(), "line1lin");
}

TEST_F(InputFieldTest, EnterSubmitsAndEndsEditing) {
    field->activate();
    ui::textInput("Bo");
    ui::textSubmit();
    // One Enter reports the text to both events, once each.
    EXPECT_EQ(submitted, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
    EXPECT_FALSE(field->isFocused());
    ui::textInput("x");
    EXPECT_EQ(field->text(), "Bo");
}

TEST_F(InputFieldTest, TapElsewhereEndsEditing) {
    tap(onScreen({0, 0}));
    ui::textInput("Kim");
    // The tap hits no element, and that alone takes the focus away.
    tap(onScreen({0, 700}));  // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kim"}));
}

TEST_F(InputFieldTest, CaretBlinksWhileFocusedAndSitsAfterTheText) {
    field->activate();
    ui::textInput("Al");
    harness.frames(1);
    ASSERT_TRUE(field->caret->enabled());
    const float caretX = field->caret->rectTransform().screenCorners()[0].x;
    const float textLeft = field->textComponent->rectTransform().screenCorners()[0].x;
    EXPECT_GT(caretX, textLeft + 40.0f);  // two characters of a 52-unit font
    // Long enough for the blink to reach its hidden phase.
    harness.advance(0.6);
    EXPECT_FALSE(field->caret->enabled());
    field->deactivate();
    // Waits again after the focus is gone: a caret that went on blinking could have come back by
    // now.
    harness.advance(0.5);
    EXPECT_FALSE(field->caret->enabled());
}

TEST_F(InputFieldTest, NonInteractableFieldDoesNotFocus) {
    field->interactable = false;
    tap(onScreen({0, 0}));
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace q3d::test
