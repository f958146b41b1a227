#include "scenes/SplashScene.h"

#include "app/AttributionInit.h"
#include "app/CrashReportInit.h"
#include "app/EventBusManager.h"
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

template <class T>
void place(Scene& scene, const std::string& name) {
    scene.createObject(name).addComponent<T>();
}

void buildSplash(Scene& scene) {
    // Start-up calls these through their instances, so they exist before it runs.
    place<NativeEventManager>(scene, "NativeEventManager");
    place<MemoryManager>(scene, "MemoryManager");
    place<AttributionInit>(scene, "AttributionInit");
    place<CrashReportInit>(scene, "CrashReportInit");
    place<SchedulerManager>(scene, "SchedulerManager");
    place<PushNotificationsManager>(scene, "PushNotificationsManager");
    place<EventBusManager>(scene, "EventBusManager");

    GameObject& canvas = ui::canvas();
    ui::image(canvas, ui::fill(), {0.55f, 0.78f, 0.98f, 1.0f}, Sprite{}.gradient({0.75f, 0.72f, 1.0f, 1.0f}));
    ui::bold(ui::label(canvas, "Quillo 3D", 120.0f, TextAnchor::MiddleCenter, ui::at(0, 200, 1000, 240),
                       ui::colors::white));

    // Parked to the right until a forced update slides it in.
    Image& panel = ui::panel(canvas, ui::at(1400, 0, 900, 820), ui::colors::card, 56.0f, true);
    ui::label(panel.gameObject(), "Update Required", 74.0f, TextAnchor::MiddleCenter,
              ui::topBand(180.0f, 30.0f), ui::colors::ink);
    Text& message =
        ui::label(panel.gameObject(), "", 50.0f, TextAnchor::MiddleCenter, ui::fill(60, 260, 60, 220));
    ui::button(
        panel.gameObject(), "Update", [] { SplashScript::onBtnUpdateClick(); }, ui::at(0, -290, 520, 150));

    addScreensManager(canvas, "Splash");

    auto& splash = scene.createObject("SplashScript").addComponent<SplashScript>();
    splash.ForcedUpdatePanel = &panel.gameObject();
    splash.updateMessage = &message;
}

}  // namespace

void registerSplashScene() { engine().registerScene("Splash", buildSplash); }

}  // namespace q3d
