#include "scenes/MainScene.h"

#include "gameplay/BoosterManager.h"
#include "gameplay/LifeHelper.h"
#include "gameplay/UITextManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "scenes/TripleModeUi.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

// A counter pill: an icon and a number.
Handle<Text> counter(GameObject& parent, const std::string& glyph, const glm::vec4& color, float x) {
    Image& pill = ui::panel(parent, ui::at(x, 0, 300, 120), {0.22f, 0.18f, 0.42f, 0.9f}, 60.0f);
    ui::icon(pill.gameObject(), glyph, ui::corner(TextAnchor::MiddleLeft, {16, 0}, {88, 88}), color);
    return Handle<Text>(&ui::bold(ui::label(pill.gameObject(), "0", 60.0f, TextAnchor::MiddleCenter,
                                            ui::fill(100, 0, 16, 0), ui::colors::white)));
}

}  // namespace

void buildMainScene(Scene& scene) {
    GameObject& managers = scene.createObject("HomeManagers");
    managers.setActive(false);
    auto& texts = managers.addComponent<UITextManager>();
    SoundController::createInScene();

    GameObject& canvas = ui::canvas();
    ui::image(canvas, ui::fill(), {0.45f, 0.38f, 0.72f, 1.0f}, Sprite{}.gradient({0.62f, 0.78f, 1.0f, 1.0f}));
    GameObject& top = ui::element(canvas, "Counters", ui::topBand(160.0f, 60.0f));
    texts.lifeQtyText = counter(top, "♥", ui::colors::red, -340);
    texts.diaQtyText = counter(top, "◆", {0.45f, 0.85f, 1.0f, 1.0f}, 0);
    counter(top, "★", ui::colors::gold, 340);

    ui::bold(ui::label(canvas, "Quillo 3D", 150.0f, TextAnchor::MiddleCenter, ui::at(0, 420, 1000, 240),
                       ui::colors::white));
    ui::label(canvas, "Tap three alike to clear the board", 50.0f, TextAnchor::MiddleCenter,
              ui::at(0, 270, 1000, 80), ui::colors::white);
    Image& card = ui::panel(canvas, ui::at(0, -120, 760, 420), ui::colors::card, 64.0f, true);
    texts.levelNoText =
        Handle<Text>(&ui::bold(ui::label(card.gameObject(), "LEVEL 1", 84.0f, TextAnchor::MiddleCenter,
                                         ui::at(0, 90, 700, 140), ui::colors::ink)));

    const HomeBoosterUi boosters = buildHomeBoosterUi(canvas);
    Button& play = ui::button(card.gameObject(), "Play",
                              [b = boosters.boosterManager] {
                                  if (b) b->CheckForBooster();
                              },
                              ui::at(0, -80, 520, 170), {.fontSize = 80.0f});
    play.gameObject().setName(homeNames::play);
    if (boosters.boosterScreen) boosters.boosterScreen->setAsLastSibling();
    if (boosters.lifePanel) boosters.lifePanel->setAsLastSibling();
    addScreensManager(canvas, "Main");
    managers.setActive(true);
    if (boosters.lifeHelper) boosters.lifeHelper->CheckLives();
}

}  // namespace q3d
