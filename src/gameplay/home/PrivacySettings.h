#pragma once
// The home pager's information page: the privacy policy and the terms, and the player's data
// rights: a copy of their data by mail, deleting it, hiding from the leaderboards and the
// advertising consent. Every action is confirmed in a choice dialog and answered in one.
// While an action waits (the removal's answer, the 3 s of the others) the loader shows and
// the screen stack is locked; the answer, the time-out, the 3 s result, or the page going
// away always unlocks it.
//
// A removal the backend confirmed ends the game for good: the blocking screen shows at once
// and at every later start. Any other answer, or none within 15 s, deletes nothing locally
// and says so; the player can try again.
#include <functional>
#include <string>
#include <vector>

#include "app/CallBackDelegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui.h"
#include "ui/IScreen.h"

namespace q3d {

struct PrivacySettingsData {
    Callback onPop;
};

class PrivacySettings : public Component {
  public:
    static constexpr double OpenDelaySeconds = 0.2;
    static constexpr double RemovalSendDelaySeconds = 2.0;
    static constexpr double RemovalTimeoutSeconds = 15.0;  // counted from the confirmation
    static constexpr double ResultDelaySeconds = 3.0;

    Handle<GameObject> dialogPanel;
    std::vector<Handle<GameObject>> GDPRBtns;       // only for players under a privacy rule
    std::vector<Handle<GameObject>> developerBtns;  // only for developer accounts
    Handle<Text> titleText;
    Handle<Text> btnHideText;
    Handle<Text> btnConsentText;
    Handle<Text> versionText;
    Event<> OnPop;
    bool deleteCallbackPending = false;

    void Init(const PrivacySettingsData& data);
    void OnBtnBack() { OnPop.invoke(); }
    void onBtnPrivatePolicy();
    void onBtnTerms();
    void onBtnRequestData();
    void onBtnDeleteClick();
    void onBtnHideAndShowData();
    void onBtnTargetAds();
    void onBtnContactUs();
    void setDialogSize();
    void onBtnTestCrashException();
    void onBtnDebugAdsNetworks();

    // Whether a removal answer confirms that the backend deleted the player's data.
    static bool removalConfirmed(const KovaResult<KovaResponse>& answer);

    void onDisable() override;

  private:
    void confirmDelete();
    // Hide/show and consent: confirmed, applied at once, reported after the fixed 3 s.
    struct TimedChange {
        const char* title;
        const char* infoText;
        const char* yesButton;
        const char* successText;
        const char* labelAfter;  // the button's label once done
    };
    void offerTimedChange(const TimedChange& change, const Handle<Text>& label,
                          const std::function<void()>& apply);
    Task resultAfter(TimedChange change, Handle<Text> label);
    // Loader up, confirmation down, stack locked.
    void beginWait();
    void endWait();
    void failRemoval();
    void onRemovalAnswer(int attempt, bool removed);
    Task sendRemovalAfter(int attempt);
    Task removalTimeout(int attempt);
    Task openAfter(std::string url);

    SequenceId deleteTimeoutCall = 0;
    int removalAttempt_ = 0;  // a late answer of an earlier attempt never ends a newer one
    bool waiting_ = false;
};

}  // namespace q3d
