/*
 * Runs start-up in a fixed order: settings, the blocked-player check, the forced-update check,
 * then the app's start-up and the wait for the player's country. A blocked player or a required
 * update ends the run early, before any start-up request is made here. Otherwise the country wait
 * runs as a coroutine, moves the progress bar, and finishes at the privacy gate or in "Main".
 */
#include "scenes/SplashScript.h"

#include "app/AppManager.h"
#include "app/SessionOperations.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/SessionStateWrite.h"
#include "storage/Utillites.h"
#include "ui/BlockingScreen.h"
#include "ui/PrivacyNotice.h"

namespace q3d {

void SplashScript::start() {
    // First touch of the core: the log goes quiet and the database comes up to date.
    AppManager& app = AppManager::instance();
    engine().setTargetFrameRate(60);
    if (!Utillites::loadSettings()) log::error("SplashScript: the default settings are not on disk");
    app.currentScene("SPLASH");
    // A player whose data was deleted sees only the blocking screen: no new guest profile,
    // no request reaches the backend again.
    if (BlockingScreen::isGameBlocked()) return;

    DatabaseManager& db = DatabaseManager::instance();
    // Two rows decide: the running version's must demand an update, and a newer version must exist
    // to offer. With no newer row this block leaves the session state as it was.
    if (const auto running = db.GetAppVersionByVer(sessionState().AppVersion);
        running && running->isFUReq > 0) {
        if (auto newer = db.GetNewAppVersion(sessionState().AppVersion)) {
            writeSessionState().IsForceUpdateRequired = 100;
            writeSessionState().NewAppVersion = newer;
        }
    }
    if (sessionState().IsForceUpdateRequired > 0) {
        showForcedUpdate();
        return;
    }

    // The callback only logs. The country wait starts below without waiting for this result, so a
    // failed start-up does not hold the player on the splash.
    app.appStartUp([](int status) {
        if (status != Constants::Success) log::debug("App Startup failed");
    });
    refreshDeveloperUser();
    startSequence(countryWait());
}

void SplashScript::showForcedUpdate() {
    stopAllSequences();
    if (Text* message = updateMessage.get()) message->text = sessionState().NewAppVersion->msgText;
    if (GameObject* panel = ForcedUpdatePanel.get()) {
        panel->setActive(true);
        glm::vec3 centre = panel->localPosition();
        centre.x = 0.0f;
        engine().tweens().moveLocal(*panel, centre, 1.0f).ease(Ease::OutElastic).overshoot(0.1f).period(0.5f);
    }
}

void SplashScript::showProgress(float share, float seconds) {
    Image* fill = progressFill.get();
    if (!fill) return;
    // A fill still running from the previous wait would go on writing the amount, so it is stopped
    // before a new value or tween is set.
    engine().tweens().kill(fill->gameObject());
    if (seconds <= 0.0f) {
        fill->fillAmount = share;
        return;
    }
    ui::fillTo(*fill, share, seconds);
}

void SplashScript::onBtnUpdateClick() {
    if (const auto& version = sessionState().NewAppVersion) device().openURL(version->url);
}

bool SplashScript::countryWaitOver() {
    // Once the look-up has ended no later answer can come: waiting on would only delay the player.
    return playerState().userProfile.country != "UnKnown" ||
           !AppManager::instance().isLocationLookupPending();
}

std::function<bool()> SplashScript::countryWaitOverOr(double until) {
    // The deadline is an absolute game time captured by value, while the country check is made
    // afresh at every poll.
    return [until] { return countryWaitOver() || engine().time().time >= until; };
}

Task SplashScript::countryWait() {
    for (;;) {
        if (!countryWaitOver())
            co_await waitUntil(countryWaitOverOr(engine().time().time + countryWaitSeconds));
        const std::string& country = playerState().userProfile.country;
        // The count starts at 1 and is compared before it is raised, so counts 1 to 12 wait again
        // and 13 does not: 13 waits of 0.3 s, 3.9 s in all. After the first wait the bar heads for
        // 1/13, after the twelfth for 12/13.
        const bool waitAgain = !countryWaitOver() && timeCount < maxCountryWaits;
        ++timeCount;
        log::debug("Country Fetch:" + country + ", Time:" + std::to_string(timeCount));
        if (waitAgain) {
            showProgress(static_cast<float>(timeCount - 1) / maxCountryWaits,
                         static_cast<float>(countryWaitSeconds));
            continue;
        }
        showProgress(1.0f, 0.0f);
        // When the gate returns true, "Main" is not loaded from here.
        if (!runPrivacyGate()) engine().loadScene("Main");
        co_return;
    }
}

}  // namespace q3d
