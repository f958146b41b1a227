/*
 * Puts together a developer scene from a pile of physics objects, a card of widgets and a stack of
 * screens that two of the buttons push onto. Registration hands `buildSandbox` to the engine, and
 * the scene is built when the engine calls it. The button callbacks run later and look the screens
 * manager up again at that moment, so they test for it before they push anything.
 */
#include "scenes/SandboxScene.h"

#include <algorithm>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/ObjectCatalogue.h"
#include "scenes/PlayArea.h"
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

// May be null, and the push helpers below use the result unchecked, so whoever calls them has to
// test it first.
ScreensManager* screens() { return ScreensManager::instance(); }

void pushNotice() {
    screens()->pushScreen(ScreenType::GDPRScreen,
                          GDPRScreenData{[] { screens()->popScreen(ScreenType::GDPRScreen); }});
}

// Neither answer has an effect of its own here: the first callback has an empty body and the
// second is left empty.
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

// An upper limit, not a promise: a smaller catalogue gives a smaller pile.
constexpr int kSandboxObjects = 90;
constexpr float kCameraHeight = 20.0f;

// The walled play area with catalogue objects dropped into it from above, to see and measure
// physics and rendering together.
void buildPlayArea(Scene& scene) {
    using namespace playArea;
    topDownCamera(scene, kCameraHeight);
    // Centred half its height below zero, the floor has its top face at y = 0. The walls are 3
    // high and centred at 1.5, so they stand exactly on it.
    staticBox(scene, "Floor", {0, -0.5f, 0}, {16, 1, 26}, floorColor).setLayer(Layers::Default);
    // The side walls run from z = -6.3 to 9.3, which are the outer faces of the bottom wall (-6.0
    // - 0.3) and the top wall (9.0 + 0.3), so the corners close. Moving or resizing one wall means
    // working out its neighbours again.
    staticBox(scene, "LeftWall", {-6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}, wallColor);
    staticBox(scene, "RightWall", {6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}, wallColor);
    staticBox(scene, "BottomWall", {0, 1.5f, -6.0f}, {13.8f, 3, 0.6f}, wallColor);
    staticBox(scene, "TopWall", {0, 1.5f, 9.0f}, {13.8f, 3, 0.6f}, wallColor);

    ObjectCatalogue& catalogue = ObjectCatalogue::instance();
    GameObject& root = scene.createObject("Objects");
    std::minstd_rand random(7);  // the same pile every run
    // The inner wall faces lie at x = -6.3 and 6.3 and at z = -5.7 and 8.7. These ranges stay at
    // least 1.1 inside them, so that objects do not start within a wall.
    std::uniform_real_distribution<float> x(-5.2f, 5.2f), z(-4.4f, 7.6f), spin(0.0f, 360.0f);
    // Capped by the catalogue's size, so `i` stays a valid index and an empty catalogue drops
    // nothing.
    const std::size_t count = std::min<std::size_t>(kSandboxObjects, catalogue.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = catalogue.instantiate(i, &root);
        // Each object starts 0.35 above the one before, which spreads the pile out in height:
        // index 0 starts at 2.0 and index 89 at 33.15, above the camera at 20. The braces fix the
        // order of the draws, x before z, and the fixed seed relies on that order.
        o.setPosition({x(random), 2.0f + 0.35f * static_cast<float>(i), z(random)});
        o.setEulerAngles({spin(random), spin(random), spin(random)});
    }
}

// One widget of every kind, on a card below the play area.
void buildWidgetCard(GameObject& canvas) {
    Image& card = ui::panel(canvas, ui::bottomBand(560.0f, 24.0f), ui::colors::card, 48.0f, true);
    GameObject& c = card.gameObject();
    ui::label(c, "Widgets", 48.0f, TextAnchor::UpperLeft,
              ui::corner(TextAnchor::UpperLeft, {40, -24}, {400, 70}));
    Image& ring =
        ui::ring(c, ui::corner(TextAnchor::UpperRight, {-110, -100}, {150, 150}), ui::colors::orange, 20);
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 0.66f;
    ui::icon(c, "★", ui::corner(TextAnchor::UpperRight, {-110, -100}, {76, 76}), ui::colors::gold);
    Text& value = ui::label(c, "Volume 60", 40.0f, TextAnchor::MiddleLeft,
                            ui::corner(TextAnchor::UpperLeft, {40, -120}, {360, 60}), ui::colors::inkSoft);
    // The slider's callback can outlive the label, so it holds a handle and tests it. The cast
    // drops the fraction, so 59.9 reads "Volume 59". The label's first text repeats the slider's
    // starting value of 60 by hand.
    Handle<Text> valueText(&value);
    ui::slider(c, ui::corner(TextAnchor::UpperLeft, {380, -120}, {380, 60}), 0, 100, 60,
               [valueText](float v) {
                   if (valueText) valueText->text = "Volume " + std::to_string(static_cast<int>(v));
               });
    ui::toggle(c, ui::corner(TextAnchor::UpperLeft, {40, -210}, {140, 80}), true);
    ui::label(c, "Sounds", 40.0f, TextAnchor::MiddleLeft,
              ui::corner(TextAnchor::UpperLeft, {200, -210}, {240, 80}));
    ui::inputField(c, ui::corner(TextAnchor::UpperLeft, {40, -310}, {460, 96}), "Your name", 16, 44.0f);

    // Twelve rows of 72 come to 864 units in a window 280 high, so the list has something to
    // scroll.
    ScrollRect& list = ui::scrollList(c, ui::corner(TextAnchor::LowerRight, {-40, 40}, {420, 280}), 12.0f);
    for (int i = 1; i <= 12; ++i) {
        Image& row = ui::panel(list.content->gameObject(), ui::at(0, 0, 380, 72), ui::colors::white, 20.0f);
        ui::label(row.gameObject(), "Player " + std::to_string(i), 36.0f, TextAnchor::MiddleLeft,
                  ui::fill(24, 0, 24, 0));
    }
    ui::ButtonStyle style{};
    style.color = ui::colors::purple;
    style.fontSize = 44.0f;
    ui::button(
        c, "Dialogs",
        [] {
            playClickSound();
            openSandboxDialogStack();
        },
        ui::corner(TextAnchor::LowerLeft, {40, 40}, {300, 110}), style);
    style.color = ui::colors::blue;
    style.fontSize = 40.0f;
    ui::button(
        c, "Loader",
        [] {
            playClickSound();
            if (screens()) pushLoader();
        },
        ui::corner(TextAnchor::LowerLeft, {360, 40}, {240, 110}), style);
}

void buildSandbox(Scene& scene) {
    SoundController::createInScene();
    buildPlayArea(scene);
    GameObject& canvas = ui::canvas();
    ui::bold(ui::label(canvas, "Sandbox", 84.0f, TextAnchor::MiddleCenter, ui::topBand(200.0f),
                       ui::colors::white));
    buildWidgetCard(canvas);
    addScreensManager(canvas, "Sandbox");
}

}  // namespace

void openSandboxDialogStack() {
    // One test covers the three pushes. Their order is the stacking order: the last one pushed
    // ends on top.
    if (!screens()) return;
    pushNotice();
    pushChoice();
    pushInfo();
}

void registerSandboxScene() { engine().registerScene("Sandbox", buildSandbox); }

}  // namespace q3d
