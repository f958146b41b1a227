/*
 * Covers the screen with three dots that shrink, grow and fade in a staggered loop. Init starts
 * the loop unless it is already running, and each finished pulse starts the next. CleanUp stops
 * the tweens and clears the flag, so a later Init can start them again.
 */
#include "ui/Loader.h"

#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "ui/DialogParts.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {

GameObject& Loader::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "Loader");
    Loader& loader = root.addComponent<Loader>();
    ui::backdrop(root, {0.08f, 0.07f, 0.12f, 0.45f});
    Image& pill = ui::panel(root, ui::at(0, 0, 420, 170), ui::colors::card, 85.0f, true);
    for (int i = 0; i < 3; ++i) {
        // The three dots sit at x = -110, 0 and 110.
        Image& dot =
            ui::circle(pill.gameObject(), ui::at(-110.0f + 110.0f * i, 0, 72, 72), ui::colors::orange);
        loader.ScreenLoaderDots.emplace_back(&dot);
    }
    return root;
}

void Loader::Init(const ScreenData& data) {
    const LoaderData* record = expectScreenData<LoaderData>(data);
    if (!record) return;
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);
    if (!isScreenLoaderStarted) startDots();
}

void Loader::startDots() {
    isScreenLoaderStarted = true;
    if (ScreenLoaderDots.empty() || !ScreenLoaderDots.front()) return;
    // The first dot's colour serves for all the dots; its alpha is replaced below.
    orgColor = ScreenLoaderDots.front()->color;
    for (std::size_t i = 0; i < ScreenLoaderDots.size(); ++i) {
        Image* dot = ScreenLoaderDots[i].get();
        if (!dot) continue;
        // Staggers the dots: they start after 0, 0.35 and 0.7 seconds.
        const float d = static_cast<float>(i) * addDelay;
        GameObject& obj = dot->gameObject();
        // Old tweens are removed before the dot is reset, or they would go on changing its scale.
        engine().tweens().kill(obj);
        obj.setLocalScale(glm::vec3(1.0f));
        dot->color = glm::vec4(glm::vec3(orgColor), 0.8f);
        ui::fadeTo(*dot, 1.0f, 0.7f).delay(d);
        Handle<Loader> self(this);
        Handle<Image> handle(dot);
        engine().tweens().scaleTo(obj, startPos, time).delay(d).onComplete([self, handle] {
            if (self && handle) self->pulse(*handle);
        });
    }
}

// One breath of a dot: dim and small, then bright and full, for as long as the loader runs.
void Loader::pulse(Image& dot) {
    Handle<Loader> self(this);
    Handle<Image> handle(&dot);
    ui::fadeTo(dot, 0.2f, time);
    // Shrinking and growing take 0.7 seconds each, so a full pulse lasts 1.4. The bare `time` in
    // the callback is read through `this`, which is valid only after the self check.
    engine().tweens().scaleTo(dot.gameObject(), startPos, time).onComplete([self, handle, this] {
        if (!self || !handle) return;
        ui::fadeTo(*handle, 1.0f, time);
        engine().tweens().scaleTo(handle->gameObject(), glm::vec3(1.0f), time).onComplete([self, handle] {
            if (self && handle) self->pulse(*handle);
        });
    });
}

void Loader::OnBtnBack() {
    playClickSound();
    // Runs ahead of the pop, whose CleanUp would empty the event.
    OnPop.invoke();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::Loader);
}

void Loader::CleanUp() {
    OnPop.clear();
    for (const Handle<Image>& dot : ScreenLoaderDots) {
        // The pulses renew themselves on completion, so they have to be stopped here.
        if (dot) engine().tweens().kill(dot->gameObject());
    }
    isScreenLoaderStarted = false;
}

}  // namespace q3d
