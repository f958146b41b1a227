/*
 * Drives the two-button choice dialog through the real screen stack. A test pushes a data record,
 * presses a button or the back key, and checks what is visible, which callbacks ran and what
 * remains on the stack. ChoiceDialogTest boots one scene per test and counts callbacks in its
 * members, while DialogFitTest builds its own fixture because the screen size has to be set before
 * the scene loads.
 */
#include <gtest/gtest.h>

#include "platform/headless/TouchDriver.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/InfoDialog.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d {
namespace {

class ChoiceDialogTest : public ::testing::Test {
  protected:
    ChoiceDialogSmallTwoBtns& dialog() {
        return f.screenOf<ChoiceDialogSmallTwoBtns>(ScreenType::ChoiceDialogSmallTwoBtns);
    }
    // Reads the button's own active flag, so it tells what the dialog switched on or off whatever
    // the state of its parents.
    bool shown(std::size_t i) { return dialog().buttons[i]->gameObject().activeSelf(); }

    test::DialogFixture f;
    // Members initialise in declaration order, so f has to stand above m for boot to run on a
    // finished fixture.
    ScreensManager& m = f.boot();
    int confirmed = 0;
    int cancelled = 0;
    int popped = 0;
};

// The press is handled synchronously: with no frame run in between, the callback has been called
// and the stack is empty. The flag is read inside the callback because afterwards the dialog is
// gone in either order.
TEST_F(ChoiceDialogTest, TwoButtonsShowTheirTextsAndTheFirstRunsItsCallbackBeforeThePop) {
    bool onStackDuringCallback = false;
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{"Delete Your Data",
                                              "Sure?",
                                              {"Confirm", "Cancel"},
                                              {ButtonColor::Green, ButtonColor::Red},
                                              {[&] {
                                                   ++confirmed;
                                                   onStackDuringCallback =
                                                       m.isOnStack(ScreenType::ChoiceDialogSmallTwoBtns);
                                               },
                                               {}},
                                              [&] { ++popped; }});
    ASSERT_TRUE(shown(0) && shown(1));
    EXPECT_EQ(dialog().titleText->text, "Delete Your Data");
    EXPECT_EQ(dialog().msgText->text, "Sure?");
    EXPECT_EQ(dialog().buttons[0]->label->text, "Confirm");
    EXPECT_EQ(dialog().buttons[1]->label->text, "Cancel");
    dialog().buttons[0]->press();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(onStackDuringCallback);
    EXPECT_EQ(m.stackCount(), 0);
    EXPECT_EQ(popped, 0) << "a button is not the back key";
}

// The right button has an empty callback, so pressing it must skip the call and still pop. The
// left callback is filled in to show that the press does not reach the wrong button.
TEST_F(ChoiceDialogTest, AnEmptyCallbackStillClosesTheDialog) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{"T",
                                              "M",
                                              {"Confirm", "Cancel"},
                                              {ButtonColor::Green, ButtonColor::Red},
                                              {[&] { ++confirmed; }, {}},
                                              {}});
    dialog().buttons[1]->press();
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(m.stackCount(), 0);
}

// The three lists agree at length one, which is valid; the second button must then be switched off
// rather than left with an old label.
TEST_F(ChoiceDialogTest, OneTextOneColourAndOneCallbackShowOnlyTheLeftButton) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{
                     "Info", "Done", {"Ok"}, {ButtonColor::Green}, {[&] { ++confirmed; }}, {}});
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    dialog().buttons[0]->press();
    EXPECT_EQ(confirmed, 1);
}

// Two texts and two colours come with one callback, so the lengths 2, 2 and 1 disagree and neither
// button is shown. The back key is then the way out, and unlike a button press it runs the on-pop
// callback.
TEST_F(ChoiceDialogTest, MismatchedArraysShowNoButtonButTheBackKeyClosesAndRunsOnPop) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{"T",
                                              "M",
                                              {"Confirm", "Cancel"},
                                              {ButtonColor::Green, ButtonColor::Red},
                                              {[&] { ++confirmed; }},
                                              [&] { ++popped; }});
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(
        f.errors.has("The Length of buttons[], buttonColors[] and buttonCallbacks[] should be the same"));
    TouchDriver touch;
    touch.pressBack();
    // The key press is picked up while frames run, so a few must pass before the result is
    // checked.
    f.h.frames(3);
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(m.stackCount(), 0);
}

// Three texts exceed the two buttons. The colour and callback lists are empty, so the lengths
// differ as well, yet the error expected is the one about too few buttons. A started opening would
// have set the scale to 0, so a scale still at 1 shows that it was not reached.
TEST_F(ChoiceDialogTest, MoreTextsThanButtonsIsLoggedAndTheDialogIsNeitherSizedNorAnimated) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{"T", "M", {"a", "b", "c"}, {}, {}, {}});
    EXPECT_TRUE(f.errors.has("The Choice Dialog does not have enough buttons"));
    EXPECT_FALSE(shown(0));
    EXPECT_FLOAT_EQ(dialog().dialog->localScale().x, 1.0f) << "no opening animation started";
}

TEST_F(ChoiceDialogTest, TheCardGrowsFromNothingWithASlightOvershoot) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{"T", "M", {"Ok"}, {ButtonColor::Green}, {Callback{}}, {}});
    GameObject& card = *dialog().dialog;
    EXPECT_FLOAT_EQ(card.localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(dialog().gameObject().localPosition().x, 0.0f)
        << "the screen stands in place while it grows";
    float peak = 0.0f;
    // Samples the scale after each of 30 frames, half a second in all; a single advance(0.5) would
    // see only the resting size and miss the overshoot.
    for (int i = 0; i < 30; ++i) {
        f.h.advance(1.0 / 60.0);
        peak = std::max(peak, card.localScale().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(card.localScale().x, 1.0f);
}

// The callback runs before the dialog's own pop, so the new screen is pushed while the dialog is
// still on the stack. The pop must therefore remove the dialog itself and not whatever is on top,
// or the information screen would vanish at once.
TEST_F(ChoiceDialogTest, ACallbackThatOpensAnotherScreenLeavesItOnTopOfTheStack) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns,
                 ChoiceDialogSmallTwoBtnsData{
                     "T",
                     "M",
                     {"Ok"},
                     {ButtonColor::Green},
                     {[&] { m.pushScreen(ScreenType::InfoDialog, test::infoData("Done", "All set")); }},
                     {}});
    dialog().buttons[0]->press();
    EXPECT_EQ(m.stackCount(), 1);
    EXPECT_EQ(m.topScreen(), m.screenObject(ScreenType::InfoDialog));
}

// The second press must reach only the second record's callback. Had the first one stayed
// attached, confirmed would end at 2.
TEST_F(ChoiceDialogTest, AReusedDialogDropsThePreviousCallbacks) {
    m.pushScreen(
        ScreenType::ChoiceDialogSmallTwoBtns,
        ChoiceDialogSmallTwoBtnsData{"T", "M", {"Ok"}, {ButtonColor::Green}, {[&] { ++confirmed; }}, {}});
    dialog().buttons[0]->press();
    m.pushScreen(
        ScreenType::ChoiceDialogSmallTwoBtns,
        ChoiceDialogSmallTwoBtnsData{"T", "M", {"Ok"}, {ButtonColor::Green}, {[&] { ++cancelled; }}, {}});
    dialog().buttons[0]->press();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
}

// The push accepts a record of another type, so the mismatch shows up at run time as a logged
// error and a dialog without buttons.
TEST_F(ChoiceDialogTest, TheWrongRecordIsLoggedAndShowsNoButtons) {
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns, test::infoData("T", "M"));
    EXPECT_TRUE(f.errors.has("The passed object is not of expected type"));
    EXPECT_FALSE(shown(0));
}

struct FitCase {
    int width, height;
    // The card scale expected once the opening has finished.
    float scale;
};

class DialogFitTest : public ::testing::TestWithParam<FitCase> {};

// Fitting must start from the card's original size on each push. If it multiplied the current
// scale instead, three pushes at 0.8 would end at 0.8 * 0.8 * 0.8 = 0.512. Popping in
// mid-animation also checks that a half-grown scale is not taken as the new target.
TEST_P(DialogFitTest, TallScreensShrinkTheCardAndARepeatedPushDoesNotShrinkItFurther) {
    test::DialogFixture f(GetParam().width, GetParam().height);
    ScreensManager& m = f.boot();
    const ChoiceDialogSmallTwoBtnsData data{"T", "M", {"Ok"}, {ButtonColor::Green}, {Callback{}}, {}};
    auto& dialog = f.screenOf<ChoiceDialogSmallTwoBtns>(ScreenType::ChoiceDialogSmallTwoBtns);
    for (int round = 0; round < 2; ++round) {
        m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns, data);
        f.h.advance(0.2);  // popped halfway through its opening
        m.popScreen(ScreenType::ChoiceDialogSmallTwoBtns);
    }
    m.pushScreen(ScreenType::ChoiceDialogSmallTwoBtns, data);
    // Long enough for the opening to finish, so the scale is measured at rest.
    f.h.advance(1.0);
    EXPECT_NEAR(dialog.dialog->localScale().x, GetParam().scale, 1e-3);
    EXPECT_NEAR(dialog.targetScale.y, GetParam().scale, 1e-3);
}

// 1080x1920 has a width-to-height ratio of 0.5625 and 1080x2400 one of 0.45; 0.45 / 0.5625 gives
// the 0.8. 1536x2048 is wider, at 0.75, and the card stays at 1 instead of growing.
INSTANTIATE_TEST_SUITE_P(Screens, DialogFitTest,
                         ::testing::Values(FitCase{1080, 1920, 1.0f}, FitCase{1080, 2400, 0.8f},
                                           FitCase{1536, 2048, 1.0f}));

}  // namespace
}  // namespace q3d
