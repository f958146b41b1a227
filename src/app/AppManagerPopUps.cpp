// Scheduled pop-ups between levels and tapped push notifications.
#include <array>
#include <exception>

#include "app/AppManager.h"
#include "platform/datetime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sociallogin.h"
#include "protocol/FeaturesTypes.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "storage/SessionStateWrite.h"

namespace q3d {
namespace {

// The order here is the order of turns in candidateOrder. A type added here also needs its own
// branch in GetPopUpByType, which otherwise returns the offer without setting doShow.
constexpr std::array<const char*, 2> Candidates = {PopUpTypes::APP_REVIEW, PopUpTypes::FB_LOGIN};
constexpr TimeSpan InstallQuiet = TimeSpan::fromMinutes(10);
constexpr TimeSpan PopUpGap = TimeSpan::fromMinutes(360);
// Longer than PopUpGap, so between 6 and 15 hours after a pop-up only a different type can be
// offered.
constexpr TimeSpan SameTypeGap = TimeSpan::fromHours(15);

// The candidates after the last shown type, then those before it; all when it is not one.
std::vector<std::string> candidateOrder(const std::string& lastType) {
    std::vector<std::string> order;
    // The size stands for "not a candidate", so an empty or foreign last type lands in the branch
    // that returns the full list.
    std::size_t p = Candidates.size();
    for (std::size_t i = 0; i < Candidates.size(); ++i)
        if (lastType == Candidates[i]) p = i;
    // The last candidate takes this branch too and so stays in the list: after FB_LOGIN the order
    // is APP_REVIEW, FB_LOGIN, while after APP_REVIEW (p = 0) it is FB_LOGIN alone.
    if (p + 1 >= Candidates.size()) {
        order.assign(Candidates.begin(), Candidates.end());
        return order;
    }
    for (std::size_t i = p + 1; i < Candidates.size(); ++i) order.emplace_back(Candidates[i]);
    for (std::size_t i = 0; i < p; ++i) order.emplace_back(Candidates[i]);
    return order;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text. With "Store?" becoming "Play Store?" the
    // replacement contains the searched text, and resuming at the match itself would find it again
    // without end. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Fills the offer from its feature row; false when the row is missing.
bool fillFromRow(PopUp& popUp, int rowType, int& maximum) {
    const std::optional<FeaturesConfig> row = FeaturesConfigStore::GetFeaturesConfig(rowType);
    if (!row) return false;
    // A tag3 that is not a number counts as 0, which still lets through a pop-up whose stored
    // count is 0.
    maximum = tryParseInt32(row->tag3).value_or(0);
    popUp.Title = row->tag4;
    popUp.Message = row->tag5;
    return true;
}

bool isLevelScene(const std::string& name) { return name == "Game" || name == "NewGameMode"; }

constexpr const char* kNotificationScene = "Main";

}  // namespace

// Picks the pop-up to offer now. The time gates come first, then the candidates are tried in turn
// and the first one allowed is returned. Nothing is recorded here: the gaps and counts move on
// only when performActionOnPopUp is called with the result.
PopUp AppManager::getPopUp() {
    PopUp offer;
    try {
        PreferenceStore& store = prefs();
        const DateTime now = DateTime::now();
        // Thirty days back lies well beyond PopUpGap, so a player with no recorded pop-up is not
        // held up by that gate. The recorded time and type count only as a pair.
        DateTime lastTime = now - TimeSpan::fromDays(30);
        std::string lastType;
        if (store.hasKey(PrefKeys::lastPopUpDt) && store.hasKey(PrefKeys::lastPopUpType)) {
            lastTime = getDateTime(store, PrefKeys::lastPopUpDt, lastTime);
            lastType = store.getString(PrefKeys::lastPopUpType);
        }
        // With now as the fallback, a missing install time reads as a fresh install and keeps the
        // pop-ups quiet.
        const DateTime installTime = getDateTime(store, PrefKeys::installDt, now);
        if (now <= installTime + InstallQuiet || now <= lastTime + PopUpGap) return offer;

        for (const std::string& candidate : candidateOrder(lastType)) {
            offer = GetPopUpByType(candidate);
            if (!offer.doShow) continue;
            if (candidate == lastType && now < lastTime + SameTypeGap) {
                // The offer outlives the loop, so a candidate turned down for its type's gap must
                // lose doShow or the final return would still show it.
                offer.doShow = false;
                continue;
            }
            return offer;
        }
    } catch (const std::exception& e) {
        log::error(std::string(e.what()) + "\nAppManager\ngetPopUp");
    }
    return offer;
}

// Builds the offer for one type and sets doShow only at the end, so each early return hands back
// an offer that was not approved. The count is read from the preference named by the type itself,
// the same key performActionOnPopUp writes.
PopUp AppManager::GetPopUpByType(const std::string& popUptype) {
    PopUp popUp;
    popUp.PopUpType = popUptype;
    popUp.popupCount = prefs().getInt(popUptype, 0);

    const int level = playerState().userProfile.curLevel;
    // Levels 20, 30, 40 and so on pass; 10 fails the first test and 25 the second. Developer users
    // skip the level rule but not the checks below it.
    if (!sessionState().isDeveloperUser && !(level > 14 && level % 10 == 0)) {
        log::debug("False by levels");
        return popUp;
    }
    int rowType = 0;
    int maximum = 0;
    if (popUptype == PopUpTypes::APP_REVIEW) {
        if (prefs().getInt(PrefKeys::isReview, 0) != 0) return popUp;
        rowType = FeaturesTypes::APP_REVIEW;
        if (!fillFromRow(popUp, rowType, maximum)) return popUp;
        popUp.Title = replaceAll(popUp.Title, "Store?", "Play Store?");
        popUp.BtnOkText = "Rate 5 Star";
        log::debug("Popup Title: " + popUp.Title);
    } else if (popUptype == PopUpTypes::FB_LOGIN) {
        if (socialLogin().isLoggedIn()) return popUp;
        rowType = FeaturesTypes::FACEBOOK_LOGIN;
        if (!fillFromRow(popUp, rowType, maximum)) return popUp;
        popUp.BtnOkText = "Facebook Login";
    } else {
        return popUp;
    }
    // The count is the one stored before this showing: with a maximum of 3, counts 0 to 3 pass and
    // 4 does not.
    popUp.doShow = FeaturesConfigStore::isFeatureAvailable(rowType) && maximum >= popUp.popupCount;
    return popUp;
}

// Records the pop-up whichever button closed it, so a dismissed one also uses up a turn and
// restarts the gaps. The new count builds on popupCount from the offer, so pass on the offer that
// getPopUp returned.
void AppManager::performActionOnPopUp(const PopUp& popUp) {
    PreferenceStore& store = prefs();
    setDateTime(store, PrefKeys::lastPopUpDt, DateTime::now());
    store.setString(PrefKeys::lastPopUpType, popUp.PopUpType);
    store.setInt(popUp.PopUpType, popUp.popupCount + 1);
    // Once set, this keeps GetPopUpByType from offering the review again; a dismissal leaves it
    // unset.
    if (popUp.PopUpType == PopUpTypes::APP_REVIEW && popUp.BtnOkPressed) store.setInt(PrefKeys::isReview, 1);
    if (!store.save()) log::error("AppManager: the pop-up's counters could not be saved");
    if (!popUp.BtnOkPressed) return;
    if (popUp.PopUpType == PopUpTypes::APP_REVIEW)
        logAnalyticsEvents("Review_Popup", false);
    else if (popUp.PopUpType == PopUpTypes::FB_LOGIN)
        logAnalyticsEvents("FB_Login_PopUp", false);
    else if (popUp.PopUpType == PopUpTypes::SHARE)
        logAnalyticsEvents("Share_PopUp", false);
}

// Stores where a tapped notification leads and opens that scene at once only if the current one
// may be left. Without data the tap changes nothing.
void AppManager::NotificationReceived(int id, const std::string& Title, const std::string& message,
                                      const std::optional<pushUserData>& data) {
    if (!data) return;
    try {
        // Only the home leads anywhere a player may be sent (its pages by targetPanel): a level
        // opened this way skips the lives check and the pre-level screen, and the developer
        // sandbox has no way back.
        if (!data->targetScene.empty() && data->targetScene != kNotificationScene) {
            log::error("Notification " + std::to_string(id) + ": unknown scene \"" + data->targetScene +
                       "\"");
            return;
        }
        // Stored before the scene checks, so the target remains in the session state even when no
        // scene is loaded below.
        writeSessionState().targetScene = data->targetScene;
        writeSessionState().targetPanel = data->targetPanel;
        log::debug("Notification " + std::to_string(id) + " tapped: " + Title + " / " + message);
        const Scene* active = engine().activeScene();
        const std::string activeName = active ? active->name() : "";
        // The splash scene is not interrupted; the stored target is kept.
        if (activeName == "Splash") return;
        // A running level is never left without the player's say: the target waits for the home.
        if (isLevelScene(activeName) || data->targetScene.empty()) return;
        engine().loadScene(data->targetScene);
    } catch (const std::exception& e) {
        log::error(std::string(e.what()) + "\nAppManager\nNotificationReceived");
    }
}

}  // namespace q3d
