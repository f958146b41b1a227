/*
 * Pushes InfoData onto a booted screens manager and checks what the dialog then shows and does:
 * its texts, its text alignment, its slide-in and the callback that runs when it closes. The
 * fixture holds the scene, and each test moves it on by calling a handler, stepping frames or
 * advancing the clock. Callbacks count into a member captured by reference, so a test can tell one
 * run from none or two.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/TextLayout.h"
#include "platform/headless/TouchDriver.h"
#include "ui/InfoDialog.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d {
namespace {

class InfoDialogTest : public ::testing::Test {
  protected:
    InfoDialog& dialog() { return f.screenOf<InfoDialog>(ScreenType::InfoDialog); }

    test::DialogFixture f;
    // Has to stay below f: members are initialised in declaration order, and this initialiser
    // already calls boot() on f.
    ScreensManager& m = f.boot();
    int popped = 0;
};

TEST_F(InfoDialogTest, ShowsTheTextsAndOkClosesAndRunsOnPop) {
    m.pushScreen(ScreenType::InfoDialog,
                 InfoData{"Well Done", "Level cleared", false, TextAnchor::MiddleCenter, [&] { ++popped; }});
    EXPECT_EQ(dialog().title->text, "Well Done");
    EXPECT_EQ(dialog().infoText->text, "Level cleared");
    dialog().onBtnOk();
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(m.stackCount(), 0);
}

TEST_F(InfoDialogTest, TheBackKeyDoesWhatOkDoes) {
    m.pushScreen(ScreenType::InfoDialog,
                 InfoData{"T", "M", false, TextAnchor::MiddleCenter, [&] { ++popped; }});
    TouchDriver touch;
    touch.pressBack();
    f.h.frames(3);
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(m.stackCount(), 0);
}

struct AnchorCase {
    int anchor;
    TextAnchor expected;
};

class InfoAnchorTest : public InfoDialogTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(InfoAnchorTest, TheTextSitsWhereTheAnchorNumberSays) {
    // The plain number is cast straight to the enum, so the cases pin the enum's numeric values: 7
    // is LowerCenter, or row 2, column 1 of a three-column grid counted from the upper left (2 * 3
    // + 1).
    m.pushScreen(ScreenType::InfoDialog,
                 InfoData{"T", "Short", false, static_cast<TextAnchor>(GetParam().anchor), {}});
    EXPECT_EQ(dialog().infoText->alignment, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Anchors, InfoAnchorTest,
                         ::testing::Values(AnchorCase{4, TextAnchor::MiddleCenter},
                                           AnchorCase{7, TextAnchor::LowerCenter},
                                           AnchorCase{0, TextAnchor::UpperLeft}));

TEST_F(InfoDialogTest, TheSlideInSettlesOnScreenAfterOneSecond) {
    m.pushScreen(ScreenType::InfoDialog, test::infoData("T", "M"));
    // Slightly more than the one second of the slide, so the end position is read after the last
    // step.
    f.h.advance(1.05);
    EXPECT_FLOAT_EQ(dialog().gameObject().localPosition().x, 0.0f);
}

}  // namespace
}  // namespace q3d
