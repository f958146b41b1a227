/*
 * Builds a card of buttons that each open one dialog, plus one that empties the preferences and
 * restarts from the first scene. The build step creates the component and ties every button to a
 * member function through a weak handle; the screen stack then hands over the record with the
 * close callback. Most dialog buttons go through one helper that checks whether the scene has the
 * screen before pushing it, and the pop-up buttons first fetch their content by type from the
 * application manager.
 */
#include "gameplay/home/DevDialogsTestScreen.h"

#include <string>

#include "ads/AdBreakScreen.h"
#include "ads/AdsPopup.h"
#include "app/AppManager.h"
#include "app/PopUp.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "storage/PlayerState.h"
#include "ui/DialogParts.h"
#include "ui/GDPRScreen.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/ScreenBuilders.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

// Asks the stack before pushing, so a missing screen ends in a log line and a dialog naming it.
// With no screen stack at all, the request is dropped silently.
void pushIfBuilt(ScreenType type, const ScreenData& data) {
    ScreensManager* screens = ScreensManager::instance();
    if (!screens) return;
    if (!screens->hasScreen(type)) {
        const std::string name(screenTypeName(type));
        log::error("DevDialogsTestScreen: no " + name + " in this scene");
        showInfo("Not Built", "The screen " + name + " is not part of this build yet.");
        return;
    }
    screens->pushScreen(type, data);
}

}  // namespace

void DevDialogsTestScreen::registerScreen() {
    registerScreenBuilder(ScreenType::DevDialogsTestScreen, &DevDialogsTestScreen::build);
}

GameObject& DevDialogsTestScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "DevDialogsTestScreen");
    DevDialogsTestScreen& screen = root.addComponent<DevDialogsTestScreen>();
    ui::backdrop(root);
    Handle<Text> title;
    // The card fills in the title handle passed to it, which is why the next line can use it at
    // once.
    GameObject& card = dialogCard(root, {900.0f, 1500.0f}, title);
    title->text = "Test Dialogs";
    Text& coins = ui::bold(ui::label(card, "0", 56.0f, TextAnchor::MiddleCenter,
                                     ui::corner(TextAnchor::UpperCenter, {0, -190}, {700, 90})));
    coins.color = ui::colors::orange;
    screen.coinsText = Handle<Text>(&coins);

    // The buttons keep a handle, not a plain pointer, so a click that arrives after the screen is
    // destroyed does nothing.
    const Handle<DevDialogsTestScreen> self(&screen);
    // Turns a member function into a click callback, so the table below needs to hold only
    // function pointers.
    const auto call = [self](void (DevDialogsTestScreen::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    const struct {
        const char* text;
        const char* name;
        void (DevDialogsTestScreen::*fn)();
        glm::vec4 color;
    } buttons[] = {
        {"Ad Break", "DevAdBreakButton", &DevDialogsTestScreen::OnBtnAdBreak, ui::colors::purple},
        {"Loader", "DevLoaderButton", &DevDialogsTestScreen::OnBtnloader, ui::colors::purple},
        {"Privacy Notice", "DevGDPRButton", &DevDialogsTestScreen::OnBtnGDPR, ui::colors::purple},
        {"Rate Us", "DevRateUsButton", &DevDialogsTestScreen::OnBtnRateUs, ui::colors::blue},
        {"Share", "DevShareButton", &DevDialogsTestScreen::OnBtnShareWithFriends, ui::colors::blue},
        {"Facebook Login", "DevFBLoginButton", &DevDialogsTestScreen::OnBtnFBLogin, ui::colors::blue},
        {"Delete All Prefs", "DevDeletePrefsButton", &DevDialogsTestScreen::OnBtnDeleteAllPrefs,
         ui::colors::red},
    };
    // Rows step down by 140 and are 120 high, leaving gaps of 20: the seven buttons sit at 380,
    // 240, 100 and so on to -460. Another row would move the last one to -600, closer to the Back
    // button at the card's lower edge.
    float y = 380.0f;
    for (const auto& b : buttons) {
        ui::button(card, b.text, call(b.fn), ui::at(0, y, 700, 120), {.color = b.color, .fontSize = 50.0f})
            .gameObject()
            .setName(b.name);
        y -= 140.0f;
    }
    ui::button(card, "Back", call(&DevDialogsTestScreen::OnBtnBack),
               ui::corner(TextAnchor::LowerCenter, {0, 50}, {440, 120}), {.color = ui::colors::green})
        .gameObject()
        .setName("DevBackButton");
    return root;
}

// A record of another type leaves the screen as it was built, with the label at 0 and no close
// callback.
void DevDialogsTestScreen::Init(const ScreenData& data) {
    const DevDialogsTestScreenData* record = expectScreenData<DevDialogsTestScreenData>(data);
    if (!record) return;
    // Despite its name, this label shows the profile's stars.
    ui::setText(coinsText, std::to_string(playerState().userProfile.stars) + " stars");
    if (record->onPop) {
        // Old subscribers go first, so initialising the same screen again doesn't run two
        // callbacks on one close.
        OnPop.clear();
        OnPop.subscribe(record->onPop);
    }
}

void DevDialogsTestScreen::OnBtnBack() {
    playClickSound();
    if (ScreensManager* screens = ScreensManager::instance())
        screens->popScreen(ScreenType::DevDialogsTestScreen);
}

void DevDialogsTestScreen::OnBtnAdBreak() {
    playClickSound();
    pushIfBuilt(ScreenType::AdBreakScreen, AdBreakScreenData{});
}

void DevDialogsTestScreen::OnBtnloader() {
    playClickSound();
    pushIfBuilt(ScreenType::Loader, LoaderData{});
}

void DevDialogsTestScreen::OnBtnGDPR() {
    playClickSound();
    // The notice gets its own closing action here, because its record carries a callback to run
    // and this screen has nothing further to do with the answer.
    pushIfBuilt(ScreenType::GDPRScreen, GDPRScreenData{[] {
                    if (ScreensManager* screens = ScreensManager::instance())
                        screens->popScreen(ScreenType::GDPRScreen);
                }});
}

// The type string picks the pop-up definition, and the same dialog screen displays whichever one
// comes back. The first field of the record stays empty.
void DevDialogsTestScreen::pushPopUp(const char* type) {
    pushIfBuilt(ScreenType::AdsPopup, AdsPopupData{{}, AppManager::instance().GetPopUpByType(type)});
}

void DevDialogsTestScreen::OnBtnRateUs() {
    playClickSound();
    pushPopUp(PopUpTypes::APP_REVIEW);
}

void DevDialogsTestScreen::OnBtnShareWithFriends() {
    playClickSound();
    pushPopUp(PopUpTypes::SHARE);
}

void DevDialogsTestScreen::OnBtnFBLogin() {
    playClickSound();
    pushPopUp(PopUpTypes::FB_LOGIN);
}

void DevDialogsTestScreen::OnBtnDeleteAllPrefs() {
    playClickSound();
    prefs().deleteAll();
    // A failed save is only logged; the start-up scene is loaded either way.
    if (!prefs().save()) log::error("DevDialogsTestScreen: the emptied preferences could not be saved");
    // The start-up scene: it creates the first-start preferences again, as on a new installation.
    engine().loadScene("Splash");
}

}  // namespace q3d
