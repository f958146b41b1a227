/*
 * Drives the Facebook screen through login, logout and the login dialogs against scripted doubles
 * of the backend and the social service. Each flow starts at open, which shows the screen with a
 * callback that records into pops; the test then plays the service's answers by hand and pumps the
 * application until the result appears. The screen stack tells which of the screen, the loader and
 * the result dialog are showing. The size of pops tells how often the callback ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/TouchDriver.h"
#include "storage/PlayerState.h"
#include "support/IdentityDoubles.h"
#include "support/ServiceDoubles.h"
#include "ui/FBScreen.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/social/SocialFixture.h"

namespace q3d {
namespace {

class FBScreenTest : public test::SocialFixture {
  protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // Both doubles are in place before the scene loads, so the screens come up with them
        // already installed.
        backend = &startBackend();
        social = &test::installDouble<test::ScriptedSocialLogin>(setSocialLogin);
        bootScreens();
    }
    FBScreen& screen() { return screenOf<FBScreen>(ScreenType::FBScreen); }
    ScreensManager& stack() { return *ScreensManager::instance(); }
    bool onStack(ScreenType type) { return stack().isOnStack(type); }
    void open(FBAction action, const std::string& title = "", const std::string& message = "") {
        // The recorded status is no sign of success: the tests below get false after a login, a
        // failure, a dismissal and a logout alike.
        showFacebookScreen(
            action, [this](bool status) { pops.push_back(status); }, title, message);
    }
    // The login answered up to the backend's look-up, which finds no account.
    void answerLogin() {
        // The look-up's answer is scripted first so that it is ready by the time the completed
        // login leads to the request.
        backend->scriptEnvelope("GetUserProfileByFBId", "[]");
        social->completeLogin("104729384756123", "token");
        social->answerGraph({{"name", "Alice"}});
    }
    // Returns null when the dialog does not appear in time. A fatal assertion needs a function
    // returning void, so the null check is left to the calling test.
    InfoDialog* resultDialog() {
        if (!pumpUntil([&] { return onStack(ScreenType::InfoDialog); })) return nullptr;
        return &screenOf<InfoDialog>(ScreenType::InfoDialog);
    }

    test::BackendDouble* backend = nullptr;
    test::ScriptedSocialLogin* social = nullptr;
    std::vector<bool> pops;
};

TEST_F(FBScreenTest, ALoginShowsTheLoaderThenWelcomesThePlayerAndClosesWithTheDialog) {
    open(FBAction::Login);
    EXPECT_TRUE(onStack(ScreenType::Loader));
    EXPECT_TRUE(screen().waitingForResponse);
    // The title and message default to empty in open, and with both empty the text box stays
    // hidden.
    EXPECT_FALSE(screen().dialog->activeSelf()) << "nothing to read: only the loader shows";
    EXPECT_FALSE(screen().btnLogin->gameObject().activeSelf());
    answerLogin();
    InfoDialog* dialog = resultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(onStack(ScreenType::Loader));
    EXPECT_EQ(dialog->title->text, "WELCOME");
    EXPECT_EQ(dialog->infoText->text, "Welcome\nAlice\n");
    EXPECT_EQ(dialog->infoText->alignment, TextAnchor::MiddleCenter);
    // One press closes the result dialog and the Facebook screen beneath it, which leaves the
    // stack empty.
    dialog->onBtnOk();
    EXPECT_EQ(stack().stackCount(), 0);
    EXPECT_EQ(pops, std::vector<bool>{false});
}

TEST_F(FBScreenTest, AFailedLoginEndsInTheFailureDialog) {
    open(FBAction::Login);
    social->cancelLogin();
    InfoDialog* dialog = resultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->text, "FACEBOOK LOGIN FAILED");
    EXPECT_EQ(dialog->infoText->text, "Oops! Something went wrong :( \n Please, try again.");
    EXPECT_EQ(dialog->infoText->alignment, TextAnchor::LowerCenter);
    dialog->OnBtnBack();
    EXPECT_EQ(stack().stackCount(), 0);
    EXPECT_EQ(pops, std::vector<bool>{false});
}

TEST_F(FBScreenTest, DismissingTheLoaderClosesAtOnceAndTheLaterResultShowsNothing) {
    open(FBAction::Login);
    // Going back from the loader closes the screen but does not stop the login: the answer that
    // follows still turns the profile's loginType into "FB".
    screenOf<Loader>(ScreenType::Loader).OnBtnBack();
    EXPECT_EQ(stack().stackCount(), 0);
    EXPECT_EQ(pops, std::vector<bool>{false});
    answerLogin();
    ASSERT_TRUE(pumpUntil([] { return playerState().userProfile.loginType == "FB"; }))
        << "the flow still ends";
    // Gives a late result dialog time to appear; the callback must not run a second time either.
    advance(0.2);
    EXPECT_EQ(stack().stackCount(), 0);
    EXPECT_EQ(pops.size(), 1u);
}

TEST_F(FBScreenTest, ASocialServiceNotYetStartedIsStartedFirst) {
    social->initialized = false;
    open(FBAction::Login);
    // The login request is held back until the service reports that it has started.
    EXPECT_TRUE(social->logins.empty());
    social->completeInit(true);
    EXPECT_EQ(social->logins.size(), 1u);

    // The first attempt is ended and its dialog dismissed, so the dialog found later can only come
    // from the failed start.
    social->cancelLogin();
    resultDialog()->onBtnOk();
    social->initialized = false;
    open(FBAction::Login);
    social->completeInit(false);
    InfoDialog* dialog = resultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->text, "FACEBOOK LOGIN FAILED");
}

TEST_F(FBScreenTest, ALogoutClosesTwoSecondsAfterTheFlowReports) {
    // A logout needs a session to end, so one is set before the screen opens.
    social->setSession("104729384756123", "token");
    open(FBAction::Logout);
    ASSERT_TRUE(pumpUntil([&] { return !social->isLoggedIn(); }));
    EXPECT_TRUE(onStack(ScreenType::Loader));
    // The wait is bracketed from the moment the session is gone: at 1.9 seconds the screen is
    // still up, at 2.1 it has closed, with no result dialog to dismiss.
    advance(1.9);
    EXPECT_TRUE(onStack(ScreenType::FBScreen));
    advance(0.2);
    EXPECT_EQ(stack().stackCount(), 0);
    EXPECT_EQ(pops, std::vector<bool>{false});
}

TEST_F(FBScreenTest, TheLoginDialogWaitsForItsButton) {
    open(FBAction::LoginDialog, "Friends", "Log in to see your friends");
    EXPECT_TRUE(screen().dialog->activeSelf());
    EXPECT_EQ(screen().titleText->text, "Friends");
    EXPECT_EQ(screen().msgText->text, "Log in to see your friends");
    ASSERT_TRUE(screen().btnLogin->gameObject().activeSelf());
    EXPECT_EQ(screen().btnLogin->label->text, "Facebook Login");
    EXPECT_FALSE(onStack(ScreenType::Loader));
    EXPECT_TRUE(social->logins.empty());
    // The press starts what FBAction::Login starts on opening: the loader and a single login
    // request.
    screen().btnLogin->press();
    EXPECT_TRUE(onStack(ScreenType::Loader));
    EXPECT_EQ(social->logins.size(), 1u);
}

TEST_F(FBScreenTest, TheLongTextLayoutReadsFromTheTopLeft) {
    open(FBAction::LoginDialogLD, "Friends", "A long explanation");
    EXPECT_EQ(screen().msgText->alignment, TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(screen().msgText->lineSpacing, 2.0f);
    EXPECT_TRUE(screen().btnLogin->gameObject().activeSelf());
}

TEST_F(FBScreenTest, AnotherRecordIsRefusedAndLogged) {
    // A string stands where the screen expects its own record. The mismatch is logged and no flow
    // begins, hence no loader.
    stack().pushScreen(ScreenType::FBScreen, std::string("not a record"));
    EXPECT_TRUE(logged("The passed object is not of expected type"));
    EXPECT_FALSE(onStack(ScreenType::Loader));
}

}  // namespace
}  // namespace q3d
