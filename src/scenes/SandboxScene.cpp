#include "scenes/SandboxScene.h"

#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/GDPRScreen.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/ScreensManager.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

ScreensManager* screens() { return ScreensManager::instance(); }

void pushNotice() {
    screens()->pushScreen(ScreenType::GDPRScreen,
                          GDPRScreenData{[] { screens()->popScreen(ScreenType::GDPRScreen); }});
}

void pushChoice() {
    screens()->pushScreen(
        ScreenType::ChoiceDialogSmallTwoBtns,
        ChoiceDialogSmallTwoBtnsData{
            .title = Texts::PolicyContents::hideTitle,
            .message = Texts::PolicyContents::hideInfoText,
            .buttonTexts = {Texts::PolicyContents::hideYesBtn, Texts::PolicyContents::hideNoBtn},
            .buttonColors = {ButtonColor::Green, ButtonColor::Red},
            .buttonCallbacks = {[] {}, {}},
            .onPop = {},
        });
}

void pushInfo() {
    screens()->pushScreen(
        ScreenType::InfoDialog,
        InfoData{.title = "Well Done!",
                 .infoText = "You cleared every object in time.\nYour stars are safe in the chest.",
                 .showOppsImage = false,
                 .textAlignment = TextAnchor::MiddleCenter,
                 .onPop = {}});
}

void pushLoader() { screens()->pushScreen(ScreenType::Loader, LoaderData{}); }

void buildSandbox(Scene& /*scene*/) {
    SoundController::createInScene();
    GameObject& canvas = ui::canvas();
    ui::image(canvas, ui::fill(), {0.55f, 0.78f, 0.98f, 1.0f}, Sprite{}.gradient({0.75f, 0.72f, 1.0f, 1.0f}));
    Text& title =
        ui::label(canvas, "Sandbox", 96.0f, TextAnchor::MiddleCenter, ui::topBand(260.0f), ui::colors::white);
    title.fontStyle = FontStyle::Bold;
    title.shadowColor = ui::colors::shadow;

    Image& card = ui::panel(canvas, ui::at(0, -60, 860, 1180), ui::colors::card, 56.0f, true);
    struct Option {
        const char* text;
        void (*open)();
        glm::vec4 color;
    };
    const Option options[] = {
        {"Dialog Stack", &openSandboxDialogStack, ui::colors::purple},
        {"Privacy Notice", &pushNotice, ui::colors::blue},
        {"Choice Dialog", &pushChoice, ui::colors::green},
        {"Info Dialog", &pushInfo, ui::colors::orange},
        {"Loader", &pushLoader, ui::colors::red},
    };
    float y = 440.0f;
    for (const Option& o : options) {
        ui::ButtonStyle style{};
        style.color = o.color;
        auto open = o.open;
        ui::button(
            card.gameObject(), o.text,
            [open] {
                playClickSound();
                if (screens()) open();
            },
            ui::at(0, y, 640, 160), style);
        y -= 220.0f;
    }
    addScreensManager(canvas, "Sandbox");
}

}  // namespace

void openSandboxDialogStack() {
    if (!screens()) return;
    pushNotice();
    pushChoice();
    pushInfo();
}

void registerSandboxScene() { engine().registerScene("Sandbox", buildSandbox); }

}  // namespace q3d
