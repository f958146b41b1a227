/*
 * Shows a timed reward card and reports its closing back to whoever opened it. A caller goes
 * through show(), which pushes the screen; Init() then pays the diamonds, arms isLoaded and starts
 * the timeline. The timeline, the OnInterstitialClosed event and the buttons all end in close(),
 * where isLoaded lets the first of them through and turns the later ones away.
 */
#include "ads/AdBreakScreen.h"

#include "app/AppManager.h"
#include "app/EventBusManager.h"
#include "storage/GameSettings.h"
#include "ui/DialogParts.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {

GameObject& AdBreakScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "AdBreakScreen");
    AdBreakScreen& screen = root.addComponent<AdBreakScreen>();
    Handle<Text> title;
    GameObject& card = dialogCard(root, {820.0f, 700.0f}, title);
    if (title) title->text = "AD BREAK";
    Text& amount = ui::bold(ui::label(card, "+" + std::to_string(RewardDiamonds), 150.0f,
                                      TextAnchor::MiddleCenter, ui::at(0, 40, 700, 200), ui::colors::orange));
    screen.rewardText = Handle<Text>(&amount);
    Text& label = ui::label(card, "Your Reward", dialogStyle::bodySize, TextAnchor::MiddleCenter,
                            ui::at(0, -90, 700, 90));
    screen.rewardLabel = Handle<Text>(&label);
    Handle<AdBreakScreen> self(&screen);
    ui::button(
        card, "OK",
        [self] {
            if (self) self->onBtnOk();
        },
        ui::corner(TextAnchor::LowerCenter, {0, 50}, {400, dialogStyle::buttonHeight}));
    return root;
}

// The first field of the record is left empty, so for screens opened here the ShowInterstial event
// fires after one second with no subscriber.
void AdBreakScreen::show(Callback onPop) {
    ScreensManager* screens = ScreensManager::instance();
    if (!screens) {
        log::debug("AdBreakScreen: no screen stack in this scene");
        if (onPop) onPop();
        return;
    }
    screens->pushScreen(ScreenType::AdBreakScreen, AdBreakScreenData{{}, std::move(onPop)});
}

void AdBreakScreen::Init(const ScreenData& data) {
    const AdBreakScreenData* record = expectScreenData<AdBreakScreenData>(data);
    if (!record) return;
    // Init can run again on the same component. A timeline left from an earlier opening would
    // otherwise close this one too soon.
    stopAllSequences();
    ShowInterstial.clear();
    OnPop.clear();
    if (record->showInterstial) ShowInterstial.subscribe(record->showInterstial);
    if (record->onPop) OnPop.subscribe(record->onPop);
    if (gameSettings().sounds) {
        if (SoundController* s = SoundController::instance()) s->playStarEffects();
    }
    if (rewardText) rewardText->text = "+" + std::to_string(RewardDiamonds);
    if (rewardLabel) rewardLabel->text = "Your Reward";
    // What the screen promises is paid: each opening is one ad break.
    AppManager::instance().addCurrency(RewardDiamonds);
    // Must be set before the timeline starts, because close() does nothing while it is false.
    isLoaded = true;
    gameObject().setLocalPosition({0.0f, 0.0f, 0.0f});
    startSequence(timeline());
}

Task AdBreakScreen::timeline() {
    co_await waitSecondsRealtime(ShowInterstitialAfterSeconds);
    ShowInterstial.invoke();
    // Waits only the remainder, 3.4 - 1.0 = 2.4 s, so the total counts from the opening.
    co_await waitSecondsRealtime(CloseAfterSeconds - ShowInterstitialAfterSeconds);
    if (isLoaded) close();
}

void AdBreakScreen::onEnable() {
    Handle<AdBreakScreen> self(this);
    busListener_ = EventBusManager::subscribe(EvtType::OnInterstitialClosed, [self] {
        if (self && self->isLoaded) self->close();
    });
}

void AdBreakScreen::onDisable() {
    // 0 stands for no subscription, so a repeated disable unsubscribes nothing.
    if (busListener_) EventBusManager::unSubscribe(EvtType::OnInterstitialClosed, busListener_);
    busListener_ = 0;
}

void AdBreakScreen::close() {
    if (!isLoaded) return;  // closes once per opening
    // Cleared before the listeners run, so a listener that reaches close() again returns at once.
    // They run from a copy, which leaves OnPop free to be changed meanwhile.
    isLoaded = false;
    Event<> listeners = OnPop;
    OnPop.clear();
    listeners.invoke();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::AdBreakScreen);
}

void AdBreakScreen::CleanUp() {
    ShowInterstial.clear();
    OnPop.clear();
}

}  // namespace q3d
