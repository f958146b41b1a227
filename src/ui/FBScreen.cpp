/*
 * Runs the Facebook login and logout behind a loader and shows the login's outcome in an info
 * dialog. Init picks the path: start the login or logout at once, or show a message whose button
 * starts the login. A login initializes the SDK if needed, links the user, then reports through
 * onLoginResult, whose dialog closes this screen. The flag waitingForResponse ties the steps
 * together: it is set with the loader and cleared by the result or by closing, so a late answer
 * opens nothing.
 */
#include "ui/FBScreen.h"

#include <utility>

#include "app/AppManager.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/sociallogin.h"
#include "platform/ui.h"
#include "storage/PlayerState.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/ScreensManager.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

ScreensManager* screens() { return ScreensManager::instance(); }

// The loader may be gone already: the player dismissed it.
void popLoader() {
    // Popping only when the loader is on the stack lets both the result and the logout call this
    // without knowing whether it is still there.
    ScreensManager* m = screens();
    if (m && m->isOnStack(ScreenType::Loader)) m->popScreen(ScreenType::Loader);
}

void showResult(const std::string& title, const std::string& text, bool oops, TextAnchor anchor,
                Callback onPop) {
    // Without a screen manager nothing is shown and onPop is dropped.
    if (ScreensManager* m = screens())
        m->pushScreen(ScreenType::InfoDialog, InfoData{title, text, oops, anchor, std::move(onPop)});
}

}  // namespace

void showFacebookScreen(FBAction action, std::function<void(bool)> onPop, const std::string& title,
                        const std::string& message) {
    // In this case onPop is never called, so a caller must not count on it to continue.
    ScreensManager* m = screens();
    if (!m) {
        log::error("No screen manager for the Facebook screen");
        return;
    }
    m->pushScreen(ScreenType::FBScreen, FBScreenData{title, message, action, std::move(onPop)});
}

GameObject& FBScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "FBScreen");
    FBScreen& screen = root.addComponent<FBScreen>();
    GameObject& card = dialogCard(root, {900.0f, 1100.0f}, screen.titleText);
    screen.dialog = Handle<GameObject>(&card);
    Text& msg = ui::label(card, "", 48.0f, TextAnchor::MiddleCenter, ui::at(0, 40, 800, 560));
    msg.bestFit = true;
    msg.minSize = 30.0f;
    msg.maxSize = 48.0f;
    screen.msgText = Handle<Text>(&msg);
    screen.msgTextRect = Handle<GameObject>(&msg.gameObject());
    // The button callbacks hold a handle instead of a bare pointer, so a click after the screen is
    // destroyed does nothing.
    Handle<FBScreen> self(&screen);
    ui::ButtonStyle facebook{};
    facebook.color = ui::colors::blue;
    Button& login = ui::button(
        card, Texts::ButtonsTexts::fbLogin,
        [self] {
            if (self) self->onBtnLoginClick();
        },
        ui::corner(TextAnchor::LowerCenter, {0, 60}, {560, dialogStyle::buttonHeight}), facebook);
    screen.btnLogin = Handle<Button>(&login);
    dialogCloseButton(card,
                      [self] {
                          if (self) self->pop();
                      })
        .gameObject()
        .setName("FBScreenCloseButton");
    return root;
}

void FBScreen::Init(const ScreenData& data) {
    const FBScreenData* record = expectScreenData<FBScreenData>(data);
    if (!record) return;
    // Drops the subscriber of an earlier Init, which would otherwise be called again when this one
    // closes.
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);
    ui::setText(titleText, record->title);
    ui::setText(msgText, record->message);
    if (btnLogin && btnLogin->label) btnLogin->label->text = Texts::ButtonsTexts::fbLogin;
    // Started from a button with nothing to read: only the loader shows.
    if (dialog) dialog->setActive(!record->title.empty() || !record->message.empty());
    // Fits the dialog on each Init; the scale is set, not multiplied, so repeating it is harmless.
    fitDialogToScreen(dialog.get());
    const auto showButton = [this](bool shown) {
        if (btnLogin) btnLogin->gameObject().setActive(shown);
    };
    switch (record->fbAction) {
        case FBAction::Login:
            showButton(false);
            doFacebookLogin();
            break;
        case FBAction::Logout:
            showButton(false);
            doFacebookLogout();
            break;
        // Differs from LoginDialog only in the layout for long messages.
        case FBAction::LoginDialogLD:
            useLongTextLayout();
            showButton(true);
            break;
        case FBAction::LoginDialog:
            showButton(true);
            break;
    }
}

// Gives a long message a larger, top-left aligned text box with wider line spacing, and moves the
// login button to suit. Each part is checked by itself, so a missing one does not stop the others.
void FBScreen::useLongTextLayout() {
    if (msgText) {
        msgText->alignment = TextAnchor::UpperLeft;
        msgText->lineSpacing = 2.0f;
    }
    if (GameObject* rect = msgTextRect.get()) {
        rectTransformOf(*rect).setSize({850.0f, 690.0f});
        rect->setLocalPosition({0.0f, -22.0f, 0.0f});
    }
    if (btnLogin) btnLogin->gameObject().setLocalPosition({0.0f, -435.0f, 0.0f});
}

// Must run before the request starts: an answer that arrives at once would otherwise find
// waitingForResponse false and be ignored. The callback given to the loader closes this screen
// too.
void FBScreen::pushLoader() {
    Handle<FBScreen> self(this);
    if (ScreensManager* m = screens()) {
        m->pushScreen(ScreenType::Loader, LoaderData{[self] {
                          if (self) self->pop();
                      }});
    }
    waitingForResponse = true;
}

void FBScreen::doFacebookLogin() {
    // From here the loader, the login's own view and the result speak: one dialog at a time.
    if (dialog) dialog->setActive(false);
    pushLoader();
    Handle<FBScreen> self(this);
    // Shared by the two ways in: called directly when the SDK is ready, or from the init callback
    // once it becomes so.
    const auto link = [self] {
        AppManager::instance().linkFacebookUser([self](int status) {
            if (self) self->onLoginResult(status);
        });
    };
    SocialLoginSdk& social = socialLogin();
    if (social.isInitialized()) {
        link();
        return;
    }
    try {
        social.init(
            [self, link](bool ok) {
                // The screen may be destroyed while the SDK starts; then no link is attempted and
                // no result shown.
                if (!self) return;
                if (ok && socialLogin().isInitialized()) {
                    link();
                    return;
                }
                // A failed start is reported as a failed login, so the loader goes away and the
                // player gets an answer.
                self->onLoginResult(-100);
            },
            // The SDK's own view covers the game: the game holds still until it shows again.
            [](bool gameShown) { engine().setTimeScale(gameShown ? 1.0 : 0.0); });
    } catch (const std::exception& e) {
        log::error(std::string("Exception in Facebook Init: ") + e.what());
        // With an exception the init callback may never come, so the failure is reported from
        // here; otherwise the loader would stay up.
        onLoginResult(-100);
    }
}

void FBScreen::onLoginResult(int status) {
    popLoader();
    if (!waitingForResponse) return;  // the player dismissed the wait; the flow still finished
    // Cleared before the dialog opens, so a second result for the same login stops at the check
    // above.
    waitingForResponse = false;
    Handle<FBScreen> self(this);
    const Callback close = [self] {
        if (self) self->pop();
    };
    // Only 100 counts as success; any other status, including the -100 used for a failed SDK
    // start, shows the failure dialog. Either dialog gets close as its onPop, so this screen goes
    // when the dialog does.
    if (status == 100) {
        std::string text = Texts::welcome;
        text += "\n";
        text += playerState().userProfile.firstName;
        text += "\n";
        showResult(Texts::TitlesTexts::welcomeTitle, text, false, TextAnchor::MiddleCenter, close);
    } else {
        showResult(Texts::fbLoginFailTitle, Texts::fbLoginFailMsg, true, TextAnchor::LowerCenter, close);
    }
}

void FBScreen::doFacebookLogout() {
    pushLoader();
    Handle<FBScreen> self(this);
    // The status is ignored: the screen closes the same way whether the logout worked or not, and
    // no result dialog follows.
    AppManager::instance().FacebookLogout([self](int /*status*/) {
        if (self && self->waitingForResponse) self->startSequence(self->closeAfterLogout());
    });
}

Task FBScreen::closeAfterLogout() {
    co_await waitSecondsRealtime(LogoutCloseSeconds);
    popLoader();
    // Checked again because the player may have closed the screen during the wait; a second pop
    // would invoke OnPop twice.
    if (waitingForResponse) pop();
}

// The common way out for the close button, the loader's callback, the result dialog and the
// logout. OnPop receives false on each of these paths, after a successful login too, so a
// subscriber learns that the screen closed, not how the login went.
void FBScreen::pop() {
    // Cleared first, so an answer still on its way is ignored once the screen is closing.
    waitingForResponse = false;
    OnPop.invoke(false);
    if (ScreensManager* m = screens()) m->popScreen(ScreenType::FBScreen);
}

}  // namespace q3d
