/*
 * Posts notices to the player-notice queue and checks that the running scene turns them into info
 * dialogs. Notices wait while a dialog is open and follow one by one as each is closed, and they
 * survive a scene that does not show them. Posting needs no scene, so the queue is shared state
 * that the fixture empties before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "storage/PlayerNotices.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d {
namespace {

class PlayerNoticeDialogTest : public ::testing::Test {
  protected:
    PlayerNoticeDialogTest() {
        clearPlayerNotices();
        log::setStderr(false);
    }
    ~PlayerNoticeDialogTest() override {
        clearPlayerNotices();
        log::setStderr(true);
    }
    InfoDialog& dialog() { return f.screenOf<InfoDialog>(ScreenType::InfoDialog); }

    test::DialogFixture f;
};

TEST_F(PlayerNoticeDialogTest, WaitingNoticesShowOneAtATimeInTheirOrder) {
    ScreensManager& m = f.boot();
    postPlayerNotice({"Oops", "first"});
    postPlayerNotice({"Oops", "first"});  // the same message waiting twice is shown once
    postPlayerNotice({"Oops", "second"});
    f.h.frames(2);
    ASSERT_TRUE(m.isOnStack(ScreenType::InfoDialog));
    EXPECT_EQ(dialog().title->text, "Oops");
    EXPECT_EQ(dialog().infoText->text, "first");
    dialog().onBtnOk();
    f.h.frames(2);
    EXPECT_EQ(dialog().infoText->text, "second");
    dialog().onBtnOk();
    f.h.frames(2);
    EXPECT_FALSE(m.isOnStack(ScreenType::InfoDialog));
}

TEST_F(PlayerNoticeDialogTest, TheSplashLeavesTheNoticeForTheNextScene) {
    // Two scenes are booted in turn on the same fixture; the notice is posted once, so the second
    // scene can show it only if the first left it waiting.
    ScreensManager& splash = f.boot("Splash");
    postPlayerNotice({"Oops", "kept"});
    f.h.frames(3);
    EXPECT_FALSE(splash.isOnStack(ScreenType::InfoDialog));
    ScreensManager& home = f.boot("Main");
    f.h.frames(2);
    ASSERT_TRUE(home.isOnStack(ScreenType::InfoDialog));
    EXPECT_EQ(dialog().infoText->text, "kept");
}

}  // namespace
}  // namespace q3d
