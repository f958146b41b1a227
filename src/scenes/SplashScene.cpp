/*
 * Builds the first scene: the start-up components on objects of their own, then the canvas with
 * logo, title, progress bar and hidden update panel, then the screen stack, and last the component
 * that runs start-up. That component is given handles to the panel, its message and the bar's
 * fill, and drives them from then on. The scene's look is laid out here, while the decisions about
 * what to show are made in SplashScript.
 */
#include "scenes/SplashScene.h"

#include "app/AppleSigninManager.h"
#include "app/AttributionInit.h"
#include "app/CrashReportInit.h"
#include "app/MemoryManager.h"
#include "app/NativeEventManager.h"
#include "app/PushNotificationsManager.h"
#include "app/SchedulerManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "scenes/SplashScript.h"
#include "ui/ScreensSetup.h"

namespace q3d {

namespace {

// Gives the component an object of its own, named by the caller. The component type cannot be
// deduced from the arguments, so each call spells it out.
template <class T>
void place(Scene& scene, const std::string& name) {
    scene.createObject(name).addComponent<T>();
}

// The game in a picture: three alike dropping into a bar of slots, the middle one bouncing.
void buildLogo(GameObject& canvas) {
    Image& tile = ui::panel(canvas, ui::at(0, 360, 560, 300), {0.36f, 0.30f, 0.62f, 1.0f}, 70.0f, true);
    GameObject& t = tile.gameObject();
    for (int i = 0; i < 3; ++i) {
        // Centres the three slots on the tile: i = 0, 1, 2 gives x = -160, 0, 160, which leaves 20
        // units between slots 140 wide.
        const float x = static_cast<float>(i - 1) * 160.0f;
        ui::panel(t, ui::at(x, -40, 140, 140), {0.93f, 0.90f, 0.98f, 1.0f}, 28.0f);
        Image& fruit = ui::circle(t, ui::at(x, -40, 110, 110), {0.91f, 0.31f, 0.36f, 1.0f});
        ui::circle(fruit.gameObject(), ui::at(-22, 22, 30, 30), {1.0f, 1.0f, 1.0f, 0.55f});
        ui::panel(fruit.gameObject(), ui::at(14, 60, 34, 18), {0.30f, 0.69f, 0.31f, 1.0f}, 9.0f);
        if (i == 1) {
            // The loop count of -1 with Yoyo keeps the middle piece rising 50 units and coming
            // back for as long as the splash is up.
            engine()
                .tweens()
                .moveLocal(fruit.gameObject(), {0, 50, 0}, 0.45f)
                .ease(Ease::OutQuad)
                .loops(-1, LoopType::Yoyo);
        }
    }
    ui::icon(t, "★", ui::corner(TextAnchor::UpperRight, {-24, -18}, {90, 90}), ui::colors::gold);
}

// Fills over the wait for the player's country, which offline runs its full length.
Image& buildProgressBar(GameObject& canvas) {
    Image& track = ui::panel(canvas, ui::at(0, -360, 640, 44), {1.0f, 1.0f, 1.0f, 0.35f}, 22.0f);
    Image& fill = ui::panel(track.gameObject(), ui::fill(6), ui::colors::white, 16.0f);
    fill.fillMethod = FillMethod::Horizontal;
    // Starts empty; SplashScript raises the amount towards 1 as the waits pass.
    fill.fillAmount = 0.0f;
    ui::label(canvas, "Loading…", 44.0f, TextAnchor::MiddleCenter, ui::at(0, -290, 600, 70),
              ui::colors::white);
    return fill;
}

void buildSplash(Scene& scene) {
    // Start-up calls these through their instances, so they exist before it runs.
    place<NativeEventManager>(scene, "NativeEventManager");
    place<MemoryManager>(scene, "MemoryManager");
    place<AttributionInit>(scene, "AttributionInit");
    place<CrashReportInit>(scene, "CrashReportInit");
    place<SchedulerManager>(scene, "SchedulerManager");
    place<PushNotificationsManager>(scene, "PushNotificationsManager");
    place<AppleSigninManager>(scene, "AppleSigninManager");

    GameObject& canvas = ui::canvas();
    ui::image(canvas, ui::fill(), {0.55f, 0.78f, 0.98f, 1.0f}, Sprite{}.gradient({0.75f, 0.72f, 1.0f, 1.0f}));
    buildLogo(canvas);
    ui::bold(ui::label(canvas, "Quillo 3D", 120.0f, TextAnchor::MiddleCenter, ui::at(0, 40, 1000, 240),
                       ui::colors::white));
    Image& progress = buildProgressBar(canvas);

    // Parked to the right, and hidden so no screen wide enough to reach it shows it, until a
    // forced update slides it in.
    Image& panel = ui::panel(canvas, ui::at(1400, 0, 900, 820), ui::colors::card, 56.0f, true);
    panel.gameObject().setActive(false);
    ui::label(panel.gameObject(), "Update Required", 74.0f, TextAnchor::MiddleCenter,
              ui::topBand(180.0f, 30.0f), ui::colors::ink);
    Text& message =
        ui::label(panel.gameObject(), "", 50.0f, TextAnchor::MiddleCenter, ui::fill(60, 260, 60, 220));
    // The click handler is static and takes the address from the session state, so the button
    // needs no handle to the component, which does not exist yet at this point.
    ui::button(
        panel.gameObject(), "Update", [] { SplashScript::onBtnUpdateClick(); }, ui::at(0, -290, 520, 150));

    addScreensManager(canvas, "Splash");

    auto& splash = scene.createObject("SplashScript").addComponent<SplashScript>();
    // SplashScript's start and its country wait use these handles, so they are filled in while the
    // scene is still being built.
    splash.ForcedUpdatePanel = &panel.gameObject();
    splash.updateMessage = &message;
    splash.progressFill = &progress;
}

}  // namespace

void registerSplashScene() { engine().registerScene("Splash", buildSplash); }

}  // namespace q3d
