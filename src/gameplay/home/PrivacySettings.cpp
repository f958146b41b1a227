/*
 * Runs the privacy page: links and mails, hiding the profile, ad consent and the removal of the
 * player's data. Each change starts with a confirm dialog, then a wait behind a loader with the
 * screen stack locked, then a result dialog. Hiding and consent take effect at once and show a
 * fixed result after a delay. Removal depends on the server: a numbered attempt races its answer
 * against a time-out, and a confirmed removal blocks the game even if the page has moved on or
 * closed.
 */
#include "gameplay/home/PrivacySettings.h"

#include <functional>
#include <utility>

#include "ads/MediationManager.h"
#include "app/AppManager.h"
#include "platform/attribution.h"
#include "platform/config.h"
#include "platform/crashreport.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/KovaResponse.h"
#include "storage/Constants.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/DataRightsMail.h"
#include "ui/DialogFit.h"
#include "ui/Loader.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

using PC = Texts::PolicyContents;

void push(ScreenType type, const ScreenData& data) {
    if (ScreensManager* screens = ScreensManager::instance()) screens->pushScreen(type, data);
}

void pop(ScreenType type) {
    if (ScreensManager* screens = ScreensManager::instance()) screens->popScreen(type);
}

// The lock belongs to the whole stack, not to this page, so each path that sets it must also
// release it.
void setLocked(bool locked) {
    if (ScreensManager* screens = ScreensManager::instance()) screens->isScreenLocked = locked;
}

// First the confirm button with the action, then the cancel button with none.
void confirm(const char* title, const char* text, const char* yes, const char* no, Callback onYes) {
    // Texts, colours and actions are matched by position, so the three lists must keep the same
    // order.
    push(ScreenType::ChoiceDialogSmallTwoBtns,
         ChoiceDialogSmallTwoBtnsData{title,
                                      text,
                                      {yes, no},
                                      {ButtonColor::Green, ButtonColor::Red},
                                      {std::move(onYes), Callback{}},
                                      {}});
}

void showResult(const char* title, const char* text) {
    push(ScreenType::ChoiceDialogSmallTwoBtns,
         ChoiceDialogSmallTwoBtnsData{
             title, text, {Texts::ButtonsTexts::ok}, {ButtonColor::Green}, {Callback{}}, {}});
}

bool hidden() { return playerState().userProfile.hideMe > 0; }
bool consentGiven() { return playerState().userProfile.adConsent > 0; }

// The data is gone on the server and here: from now on every start shows only the blocking
// screen. Runs even when the page itself is gone, so a late confirmation still blocks.
void blockTheGame() {
    // Unlocks and removes the loader before the blocking screen comes up, so no waiting state is
    // left on the stack.
    if (ScreensManager* screens = ScreensManager::instance()) {
        screens->isScreenLocked = false;
        screens->popScreen(ScreenType::Loader);
        screens->showGameBlockScreen();
    } else {
        // With no stack to show the screen, the flag is written directly, so the block doesn't
        // depend on a screen being available.
        prefs().setInt(PrefKeys::BlockingScreen, 100);
        if (!prefs().save()) log::error("PrivacySettings: the blocking screen's state is not on disk");
    }
    engine().loadScene("Splash");
}

}  // namespace

// Three things must hold: the call succeeded, it carried an envelope, and the envelope reports
// success. A reply that arrives but reports another status counts as a failure, because a wrong
// yes would lock the player out.
bool PrivacySettings::removalConfirmed(const KovaResult<KovaResponse>& answer) {
    const KovaResponse* envelope = answer.value();
    return answer.ok() && envelope && envelope->status == Constants::Success;
}

void PrivacySettings::Init(const PrivacySettingsData& data) {
    // Decides both the title and whether the privacy buttons appear. The developer buttons depend
    // on the user alone.
    const bool applied = AppManager::instance().isPrivacyApplied();
    ui::setText(titleText, applied ? "Privacy Settings" : "Info");
    for (const Handle<GameObject>& b : GDPRBtns) {
        if (b) b->setActive(applied);
    }
    for (const Handle<GameObject>& b : developerBtns) {
        if (b) b->setActive(sessionState().isDeveloperUser);
    }
    ui::setText(versionText, "v" + sessionState().AppVersion);
    // These two labels are more than text: the click handlers compare them with the titles to
    // learn which way to switch. Any change to the wording set here must be matched there.
    ui::setText(btnHideText, hidden() ? PC::showTitle : PC::hideTitle);
    ui::setText(btnConsentText, consentGiven() ? PC::consentTurnOFFTitle : PC::consentTurnONTitle);
    // Cleared even when no new callback is given, so a reopened page never runs the one from its
    // previous showing.
    OnPop.clear();
    if (data.onPop) OnPop.subscribe(data.onPop);
    setDialogSize();
}

void PrivacySettings::setDialogSize() { fitDialogToScreen(dialogPanel.get()); }

// The address is taken by value because the coroutine outlives the call; a reference could dangle
// by the time the delay ends.
Task PrivacySettings::openAfter(std::string url) {
    co_await waitSeconds(OpenDelaySeconds);
    device().openURL(url);
}

void PrivacySettings::onBtnPrivatePolicy() {
    playClickSound();
    startSequence(openAfter(config().privacyPolicyUrl));
}

void PrivacySettings::onBtnTerms() {
    playClickSound();
    startSequence(openAfter(config().termsUrl));
}

void PrivacySettings::onBtnContactUs() {
    playClickSound();
    startSequence(openAfter(contactUsMailUrl(currentMailRef(), config().supportEmail)));
}

void PrivacySettings::onBtnRequestData() {
    playClickSound();
    confirm(PC::requestTitle, PC::requestInfoText, PC::requestYesBtn, PC::requestNoBtn, [] {
        device().openURL(dataRequestMailUrl(currentMailRef(), config().supportEmail));
        pop(ScreenType::ChoiceDialogSmallTwoBtns);
    });
}

// The loader goes up before the confirm dialog comes down, so the page is not exposed in between,
// and the lock is set only after both stack changes. The waiting flag tells the disable handler
// that there is a lock to undo.
void PrivacySettings::beginWait() {
    push(ScreenType::Loader, LoaderData{});
    pop(ScreenType::ChoiceDialogSmallTwoBtns);
    setLocked(true);
    waiting_ = true;
}

// Leaves the loader in place. Callers remove it themselves, after pushing their result dialog.
void PrivacySettings::endWait() {
    waiting_ = false;
    setLocked(false);
}

void PrivacySettings::onBtnDeleteClick() {
    playClickSound();
    const Handle<PrivacySettings> self(this);
    // The dialog can outlast the page, so its action holds a handle; if the page is gone, no
    // removal is started.
    confirm(PC::deleteTitle, PC::deleteInfoText, PC::deleteYesBtn, PC::deleteNoBtn, [self] {
        if (self) self->confirmDelete();
    });
}

void PrivacySettings::confirmDelete() {
    beginWait();
    deleteCallbackPending = true;
    // Each confirmation gets a new number, which both coroutines carry along. It lets a late
    // answer or timer be recognised as belonging to an earlier try.
    const int attempt = ++removalAttempt_;
    startSequence(sendRemovalAfter(attempt));
    // Both sequences start now, so the time-out also covers the delay before the request is sent.
    deleteTimeoutCall = startSequence(removalTimeout(attempt));
}

Task PrivacySettings::sendRemovalAfter(int attempt) {
    co_await waitSeconds(RemovalSendDelaySeconds);
    const Handle<PrivacySettings> self(this);
    // The answer can arrive after the page is destroyed. A live page sorts it out by attempt
    // number; without one, a confirmed removal still blocks the game and a failure is only logged.
    AppManager::instance().removeMyData([self, attempt](const KovaResult<KovaResponse>& answer) {
        const bool removed = removalConfirmed(answer);
        if (self) {
            self->onRemovalAnswer(attempt, removed);
        } else if (removed) {
            blockTheGame();
        } else {
            log::error("Data removal failed after the privacy page closed");
        }
    });
}

Task PrivacySettings::removalTimeout(int attempt) {
    co_await waitSeconds(RemovalTimeoutSeconds);
    // This sequence is ending by itself, so its id is cleared to keep others from trying to stop
    // it.
    deleteTimeoutCall = 0;
    // Nothing is left to do when the answer came first or a newer attempt has taken over.
    if (!deleteCallbackPending || attempt != removalAttempt_) co_return;
    log::error("Data removal: no answer within 15 s");
    failRemoval();
}

void PrivacySettings::onRemovalAnswer(int attempt, bool removed) {
    // Pending alone is not enough: if attempt 1 times out and the player confirms again, an answer
    // to attempt 1 finds the flag set by attempt 2. Only the number shows that the wait on screen
    // is not its own.
    const bool current = deleteCallbackPending && attempt == removalAttempt_;
    if (current) {
        deleteCallbackPending = false;
        // The exchange clears the stored id in the same step as the timer is stopped, so it can't
        // be used twice.
        stopSequence(std::exchange(deleteTimeoutCall, 0));
        endWait();
    }
    if (removed) {
        // Also after the time-out: the backend has deleted the data and the local wipe is done.
        blockTheGame();
        return;
    }
    if (!current) {
        // The time-out or the page's closing has already ended that wait. Another dialog, or
        // popping the loader here, could disturb a newer attempt.
        log::error("Data removal: a late failure of an earlier attempt, already reported");
        return;
    }
    // The result is pushed before the loader beneath it is removed, so the page doesn't show
    // through between the two.
    showResult(PC::deleteTitle, Texts::noInternetMsg);
    pop(ScreenType::Loader);
}

void PrivacySettings::failRemoval() {
    // With the flag down, a later failure of this attempt is only logged, while a later success
    // still blocks the game.
    deleteCallbackPending = false;
    endWait();
    showResult(PC::deleteTitle, Texts::noInternetMsg);
    pop(ScreenType::Loader);
}

// Shared by the hide and consent buttons, which differ only in their texts, their label and the
// action to apply.
void PrivacySettings::offerTimedChange(const TimedChange& change, const Handle<Text>& label,
                                       const std::function<void()>& apply) {
    playClickSound();
    const Handle<PrivacySettings> self(this);
    // Texts, label and action are captured by value, since the caller's locals are gone when the
    // player answers. If the page has closed by then, nothing is applied.
    confirm(change.title, change.infoText, change.yesButton, PC::hideNoBtn, [self, change, label, apply] {
        if (!self) return;
        self->beginWait();
        // Applied before the delay starts, so closing the page during the wait loses the result
        // dialog but not the change.
        apply();
        self->startSequence(self->resultAfter(change, label));
    });
}

// The result is fixed: the change is saved already and the profile upload retries on its own.
Task PrivacySettings::resultAfter(TimedChange change, Handle<Text> label) {
    co_await waitSeconds(ResultDelaySeconds);
    endWait();
    // Flips the label to the opposite offer, which also makes the next click switch back.
    ui::setText(label, change.labelAfter);
    showResult(change.title, change.successText);
    pop(ScreenType::Loader);
}

void PrivacySettings::onBtnHideAndShowData() {
    // The label's present text decides the direction: while it reads as the hide title, a click
    // hides. A missing label counts as that case too.
    const bool hide = !btnHideText || btnHideText->text == PC::hideTitle;
    const TimedChange change = hide ? TimedChange{PC::hideTitle, PC::hideInfoText, PC::hideYesBtn,
                                                  PC::hideSuccessText, PC::showTitle}
                                    : TimedChange{PC::showTitle, PC::showInfoText, PC::showYesBtn,
                                                  PC::showSuccessText, PC::hideTitle};
    // The direction is copied into the action, so the new label text can't alter what was
    // confirmed. Hiding passes the success constant and showing the failure constant; here they
    // serve as on and off values.
    offerTimedChange(change, btnHideText, [hide] {
        AppManager::instance().updateHideMeStatus(hide ? Constants::Success : Constants::Failure);
    });
}

void PrivacySettings::onBtnTargetAds() {
    // Works like the hide switch: the turn-on title, or no label at all, means the click offers to
    // turn consent on.
    const bool turnOn = !btnConsentText || btnConsentText->text == PC::consentTurnONTitle;
    const TimedChange change =
        turnOn ? TimedChange{PC::consentTurnONTitle, PC::consentTurnONInfoText, PC::consentStatusTurnONBtn,
                             PC::consetONSuccessText, PC::consentTurnOFFTitle}
               : TimedChange{PC::consentTurnOFFTitle, PC::consentTurnOFFInfoText, PC::consentStatusTurnOFFBtn,
                             PC::consetOFFSuccessText, PC::consentTurnONTitle};
    // The application core passes the new consent on to the ad network.
    offerTimedChange(change, btnConsentText, [turnOn] {
        AppManager::instance().updateConsentStatus(turnOn ? Constants::Success : Constants::Failure);
    });
}

void PrivacySettings::onBtnTestCrashException() {
    playClickSound();
    const std::string& version = sessionState().AppVersion;
    // Nothing is thrown here: the test sends an attribution event, then passes one message with
    // the version to both the log and the crash report, so each channel can be checked.
    attribution().sendEvent("Test_" + version, {});
    const std::string message = "test exception for version: " + version;
    log::error(message);
    crashLog(message);
}

void PrivacySettings::onBtnDebugAdsNetworks() {
    playClickSound();
    MediationManager::instance().initMediationDebug();
}

void PrivacySettings::onDisable() {
    // The page's timers stop with it: whatever it waited for, the stack must not stay locked.
    if (!waiting_ && !deleteCallbackPending) return;
    // Dropping the flag makes an answer still on its way count as late: a failure is just logged,
    // but a confirmed removal blocks the game.
    deleteCallbackPending = false;
    // Only the id is reset, as the timer itself ends with the page.
    deleteTimeoutCall = 0;
    endWait();
    // No result dialog follows here, so the loader has to be removed directly or it would stay on
    // top.
    pop(ScreenType::Loader);
}

}  // namespace q3d
