/*
 * Wraps the shop content in a full-screen element with its own background and close button.
 * registerScreen ties build to the screen type that ShopManager::showShop pushes; Init refreshes
 * the shop and fits the content, and close pops the screen.
 */
#include "progression/ShopScreen.h"

#include "platform/ui.h"
#include "progression/ShopManager.h"
#include "progression/ShopView.h"
#include "ui/DialogFit.h"
#include "ui/ScreenBuilders.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {

GameObject& ShopScreen::build(GameObject& parent) {
    GameObject& root = ui::element(parent, "ShopManager", ui::fill());
    ui::image(root, ui::fill(), {0.45f, 0.38f, 0.72f, 1.0f}, Sprite{}.gradient({0.62f, 0.78f, 1.0f, 1.0f}));
    ShopScreen& screen = root.addComponent<ShopScreen>();
    // Init finds this element by its name, so the two strings must match; the close button hangs
    // on the root and is not part of what is fitted.
    GameObject& content = ui::element(root, "ShopContent", ui::at(0, 0, 1080, 1920));
    buildShopContent(content);
    Handle<ShopScreen> self(&screen);
    ui::iconButton(
        root, "✕",
        [self] {
            if (self) self->close();
        },
        ui::corner(TextAnchor::UpperRight, {-40, -60}, {130, 130}), ui::colors::red)
        .gameObject()
        .setName("ShopCloseButton");
    return root;
}

void ShopScreen::registerScreen() { registerScreenBuilder(ScreenType::ShopManager, &ShopScreen::build); }

void ShopScreen::Init(const ScreenData&) {
    if (ShopManager* shop = gameObject().getComponentInChildren<ShopManager>(true)) shop->initShop();
    fitDialogToScreen(gameObject().find("ShopContent"));
}

void ShopScreen::close() {
    playClickSound();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::ShopManager);
}

}  // namespace q3d
