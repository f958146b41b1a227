/*
 * Checks two screens that the player cannot simply dismiss. The notice tests push a record whose
 * accept callback counts and pops, then press its buttons and step time to pin down the delays.
 * The blocking screen tests go through a stored preference, which both records that the game is
 * blocked and brings the screen back at the next boot.
 */
#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/device.h"
#include "platform/headless/TouchDriver.h"
#include "ui/BlockingScreen.h"
#include "ui/GDPRScreen.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d {
namespace {

class GDPRScreenTest : public ::testing::Test {
  protected:
    GDPRScreen& notice() { return f.screenOf<GDPRScreen>(ScreenType::GDPRScreen); }
    // The callback pops the notice itself, so an empty stack after accepting shows that the
    // callback ran.
    void pushNotice() {
        m.pushScreen(ScreenType::GDPRScreen, GDPRScreenData{[&] {
                         ++accepted;
                         m.popScreen(ScreenType::GDPRScreen);
                     }});
    }

    test::DialogFixture f;
    ScreensManager& m = f.boot("Splash");
    int accepted = 0;
};

// The same key press and three frames that close a choice dialog must leave this screen on the
// stack.
TEST_F(GDPRScreenTest, TheBackKeyCannotDismissTheNotice) {
    pushNotice();
    TouchDriver touch;
    touch.pressBack();
    f.h.frames(3);
    EXPECT_EQ(m.stackCount(), 1);
    EXPECT_EQ(accepted, 0);
}

TEST_F(GDPRScreenTest, AcceptRunsTheCallbackOnce) {
    pushNotice();
    f.h.advance(1.0);
    notice().onBtnAcceptClick();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(m.stackCount(), 0);
}

TEST_F(GDPRScreenTest, ThePolicyAndTermsButtonsOpenTheConfiguredPagesAFifthOfASecondLater) {
    AppConfig cfg;
    cfg.privacyPolicyUrl = "https://studio.test/privacy";
    cfg.termsUrl = "https://studio.test/terms";
    setConfig(cfg);
    pushNotice();
    notice().onBtnPrivatePolicyClick();
    // The page opens 0.2 s after the click: at 0.1 s it must not have opened yet, and at 0.1 +
    // 0.15 = 0.25 s it must have.
    f.h.advance(0.1);
    EXPECT_NE(device().lastOpenedURL(), cfg.privacyPolicyUrl);
    f.h.advance(0.15);
    EXPECT_EQ(device().lastOpenedURL(), cfg.privacyPolicyUrl);
    notice().onBtnTermsClick();
    f.h.advance(0.25);
    EXPECT_EQ(device().lastOpenedURL(), cfg.termsUrl);
    // The configuration is global, so it is put back to defaults for tests that follow in the same
    // process.
    setConfig(AppConfig{});
}

TEST_F(GDPRScreenTest, TheNoticeNamesWhatIsCollectedAndWhereToWrite) {
    pushNotice();
    const std::string& text = notice().msgText->text;
    for (const char* topic : {"Device facts", "Play sessions", "Advertising identifiers", "YOUR RIGHTS"}) {
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    }
    EXPECT_NE(text.find(config().supportEmail), std::string::npos);
    // The currency by the name the game shows everywhere else.
    EXPECT_NE(text.find("diamonds"), std::string::npos);
    EXPECT_EQ(text.find("coins"), std::string::npos);
}

TEST_F(GDPRScreenTest, TheCardGrowsAfterATenthOfASecondAndTheTextStartsAtItsTop) {
    pushNotice();
    // Scrolls the text to its bottom first, so that finding it at 1, the top, proves that the
    // opening reset it.
    notice().scrollView->setVerticalNormalizedPosition(0.0f);
    GameObject& card = *notice().dialog;
    // Checkpoints from the push: at 0.08 s the card has not begun to grow, by 0.18 s the text is
    // back at its top, and by 0.88 s the card is at full size.
    f.h.advance(0.08);
    EXPECT_FLOAT_EQ(card.localScale().x, 0.0f);
    f.h.advance(0.1);
    EXPECT_FLOAT_EQ(notice().scrollView->verticalNormalizedPosition(), 1.0f);
    f.h.advance(0.7);
    EXPECT_NEAR(card.localScale().x, 1.0f, 1e-3);
}

TEST(BlockingScreenTest, ShowingItStoresTheFlagCoversTheGameAndStopsTheScreenStack) {
    test::DialogFixture f;
    ScreensManager& m = f.boot();
    // Keeps hold of the manager's object, which is expected to be switched off below but not
    // destroyed.
    Handle<GameObject> managerObj(&m.gameObject());
    m.showGameBlockScreen();
    EXPECT_EQ(prefs().getInt("BlockingScreen"), 100);
    GameObject* blocking = engine().find("BlockingScreen");
    ASSERT_NE(blocking, nullptr);
    EXPECT_EQ(blocking->parent()->name(), "Canvas");
    EXPECT_FLOAT_EQ(blocking->localPosition().x, 0.0f);
    EXPECT_EQ(
        blocking->getComponent<BlockingScreen>()->msg->text,
        "Your game data has been deleted permanently as per your request.\nIn order to play the game again, "
        "please un-install and re-install the game.\nThank You.");
    EXPECT_FALSE(managerObj->activeSelf());
}

TEST(BlockingScreenTest, EveryLaterStartShowsItAgain) {
    test::DialogFixture f;
    // Must come after the fixture is made, since its constructor deletes all preferences, and
    // before boot, which reads the flag. 100 is the value that showGameBlockScreen stores.
    prefs().setInt("BlockingScreen", 100);
    f.boot();
    EXPECT_NE(engine().find("BlockingScreen"), nullptr);
}

TEST(BlockingScreenTest, OkOpensTheStorePageAndQuits) {
    test::DialogFixture f;
    f.boot().showGameBlockScreen();
    engine().find("BlockingScreen")->getComponent<BlockingScreen>()->onBtnOk();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_FALSE(device().lastOpenedURL().empty());
}

}  // namespace
}  // namespace q3d
