// The settings page: a card with the sound, music and vibration switches, the account buttons,
// the developer panel and the version.
#include "gameplay/home/SettingsManager.h"
#include "scenes/MainSceneParts.h"
#include "scenes/SwitchRow.h"
#include "storage/SessionState.h"
#include "ui/DialogParts.h"

namespace q3d {
namespace {

constexpr glm::vec4 kApple{0.12f, 0.12f, 0.14f, 1.0f};

// The position in the place is only a start value, since the rows' stack moves the button. The
// handle goes to the settings manager, and a button made inactive leaves no gap in the stack.
Handle<Button> accountButton(GameObject& rows, const std::string& text, const glm::vec4& color,
                             const char* name, std::function<void()> onClick) {
    Button& b = ui::button(rows, text, std::move(onClick), ui::at(0, 0, 760, 140),
                           {.color = color, .fontSize = 52.0f});
    b.gameObject().setName(name);
    return Handle<Button>(&b);
}

}  // namespace

// Sets only padding and spacing and leaves the other layout options at their defaults, unlike the
// home column, which turns fitting off.
LayoutGroup& stackChildren(GameObject& o, float sides, float top, float bottom, float spacing) {
    LayoutGroup& l = o.addComponent<LayoutGroup>();
    l.paddingLeft = l.paddingRight = sides;
    l.paddingTop = top;
    l.paddingBottom = bottom;
    l.spacing = spacing;
    return l;
}

Handle<SettingsManager> buildSettingsPage(GameObject& page) {
    SettingsManager& settings = page.addComponent<SettingsManager>();
    const Handle<SettingsManager> s(&settings);
    // Turns a SettingsManager method into a click callback. The inner lambda copies the handle and
    // the method pointer, so it stays valid after this function returns, and it does nothing once
    // the manager is gone.
    const auto call = [s](void (SettingsManager::*fn)()) {
        return [s, fn] {
            if (s) (s.get()->*fn)();
        };
    };
    Handle<Text> title;
    GameObject& card = dialogCard(page, {940.0f, 900.0f}, title);
    // The result of find is used unchecked, so this relies on dialogCard making a child with
    // exactly this name.
    page.find("Backdrop")->setActive(false);  // a page, not a dialog: the pager's background shows
    ui::setText(title, "SETTINGS");
    settings.dialogPanel = Handle<GameObject>(&card);
    // The stack follows the order of creation: the title band from dialogCard, then the rows, then
    // the version label added at the end.
    stackChildren(card, 18.0f, 18.0f, 18.0f, 0.0f);  // the title band stays first
    GameObject& rows = ui::element(card, "Rows", ui::at(0, 0, 760, 600));
    // A stack inside the card's stack, so hiding a row shortens the rows and then the card. The
    // widths add up: 940 less 2 x 18 leaves 904, less 2 x 72 leaves 760, the width of each row.
    stackChildren(rows, 72.0f, 40.0f, 10.0f, 24.0f);
    const Place rowPlace = ui::at(0, 0, 760, 130);  // the stack places the rows

    const SwitchParts sound =
        switchRow(rows, "♪", "Sound", homeNames::soundSwitch, call(&SettingsManager::ToggleSound), rowPlace);
    settings.soundOnIcon = sound.on;
    settings.soundOffIcon = sound.off;
    const SwitchParts music =
        switchRow(rows, "♫", "Music", homeNames::musicSwitch, call(&SettingsManager::ToggleMusic), rowPlace);
    settings.musicOnIcon = music.on;
    settings.musicOffIcon = music.off;
    const SwitchParts vibrate = switchRow(rows, "≋", "Vibration", homeNames::vibrateSwitch,
                                          call(&SettingsManager::ToggleVibrate), rowPlace);
    settings.vibrateOnIcon = vibrate.on;
    settings.vibrateOffIcon = vibrate.off;

    ui::label(rows, "Keep your progress safe", 42.0f, TextAnchor::LowerCenter, ui::at(0, 0, 760, 70),
              ui::colors::inkSoft);
    // Login and logout buttons are all built, on every platform; the manager gets the four handles
    // to choose which ones show.
    settings.btnFbLogIn = accountButton(rows, "Facebook Login", ui::colors::blue, homeNames::fbLogIn,
                                        call(&SettingsManager::onBtnFbLoginClick));
    settings.btnFbLogOut = accountButton(rows, "Facebook Logout", ui::colors::blue, homeNames::fbLogOut,
                                         call(&SettingsManager::onBtnFbLogoutClick));
    settings.btnAppleLogIn = accountButton(rows, "Sign in with Apple", kApple, homeNames::appleLogIn,
                                           call(&SettingsManager::onBtnAppleLoginClick));
    settings.btnAppleLogOut = accountButton(rows, "Apple Sign Out", kApple, homeNames::appleLogOut,
                                            call(&SettingsManager::onBtnAppleLogoutClick));

    // One row of the stack with a fixed height of 300. It has no stack of its own, so its buttons
    // are placed by hand in two columns, 20 apart, and two lines, 25 apart.
    GameObject& dev = ui::element(rows, "DevPanel", ui::at(0, 0, 760, 300));
    Image& devBox = ui::panel(dev, ui::fill(), ui::colors::cardShade, 36.0f);
    devBox.raycastTarget = false;
    ui::label(dev, "Developer", 36.0f, TextAnchor::UpperCenter, ui::fill(0, 0, 0, 8), ui::colors::inkSoft);
    const ui::ButtonStyle small{.color = ui::colors::purple, .fontSize = 40.0f};
    ui::button(dev, "Test Screens", call(&SettingsManager::onBtnTestScreens), ui::at(-185, 40, 350, 100),
               small)
        .gameObject()
        .setName(homeNames::testScreens);
    ui::button(dev, "Mediation", call(&SettingsManager::onBtnMediationDebug), ui::at(185, 40, 350, 100),
               small);
    ui::button(dev, "+2500 ◆", call(&SettingsManager::onBtnGetDiamonds), ui::at(-185, -85, 350, 100), small);
    ui::button(dev, "Test Crash", call(&SettingsManager::onBtnTestCrashException), ui::at(185, -85, 350, 100),
               small);
    // The panel is handed over as one object, so switching it off removes the box, the caption and
    // the four buttons together.
    settings.devPanel = Handle<GameObject>(&dev);

    // Added to the card rather than to the rows, and last, so it stays at the bottom whichever
    // rows are hidden.
    ui::label(card, "Version " + sessionState().AppVersion, 36.0f, TextAnchor::MiddleCenter,
              ui::at(0, 0, 600, 80), ui::colors::inkSoft);
    return s;
}

}  // namespace q3d
