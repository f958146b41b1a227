/*
 * Builds a full-screen card with one button, which registers itself in awake so that instance()
 * can find it. The message stays empty until showBlockScreen fills it, moves the screen to the
 * local origin, switches the screen manager off and brings the screen in front of its siblings.
 * The button opens the store page and then asks the engine to quit.
 */
#include "ui/BlockingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "storage/PreferenceKeys.h"
#include "ui/DialogParts.h"
#include "ui/RateUsManager.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

Handle<BlockingScreen>& registered() {
    static Handle<BlockingScreen> screen;
    return screen;
}

}  // namespace

BlockingScreen* BlockingScreen::instance() { return registered().get(); }

bool BlockingScreen::isGameBlocked() {
    // The default of -100 makes a missing key count as not blocked; either preference is enough to
    // block on its own.
    return prefs().getInt(PrefKeys::BlockingScreen, -100) > 0 ||
           prefs().getString(PrefKeys::isDataRemoved) == "yes";
}

GameObject& BlockingScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "BlockingScreen");
    BlockingScreen& screen = root.addComponent<BlockingScreen>();
    ui::image(root, ui::fill(), {0.20f, 0.18f, 0.30f, 1.0f}, Sprite{}.gradient({1.35f, 1.3f, 1.45f, 1.0f}));
    Handle<Text> title;
    GameObject& card = dialogCard(root, {900.0f, 980.0f}, title);
    title->text = "Data Deleted";
    Text& msg = ui::label(card, "", dialogStyle::bodySize, TextAnchor::MiddleCenter,
                          ui::fill(70.0f, 240.0f, 70.0f, 220.0f));
    screen.msg = Handle<Text>(&msg);
    // The click callback keeps a handle and tests it, so a click does nothing once the screen is
    // gone.
    Handle<BlockingScreen> self(&screen);
    ui::button(
        card, Texts::ButtonsTexts::ok,
        [self] {
            if (self) self->onBtnOk();
        },
        ui::corner(TextAnchor::LowerCenter, {0, 55}, {440, dialogStyle::buttonHeight}));
    return root;
}

void BlockingScreen::awake() { registered() = Handle<BlockingScreen>(this); }

void BlockingScreen::onDestroy() {
    // Another screen may have registered since; destroying this one must not clear that newer
    // entry.
    if (registered().get() == this) registered().reset();
}

void BlockingScreen::showBlockScreen() {
    if (Text* text = msg.get()) text->text = Texts::PolicyContents::noDataText;
    gameObject().setLocalPosition(glm::vec3(0.0f));
    // Without the manager no screen, back key or banner update can reach the player again.
    if (GameObject* manager = engine().find("ScreensManager")) manager->setActive(false);
    gameObject().setAsLastSibling();
}

void BlockingScreen::onBtnOk() {
    playClickSound();
    RateUsManager::openStorePage();
    engine().requestQuit();
}

}  // namespace q3d
