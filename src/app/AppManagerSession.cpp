// AppManager: play sessions and analytics events.
#include "app/AppManager.h"
#include "app/KovaHttpRequest.h"
#include "app/OrderedJson.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/crashreport.h"
#include "platform/device.h"
#include "platform/format.h"
#include "platform/json.h"
#include "platform/log.h"
#include "protocol/FeaturesTypes.h"
#include "storage/Constants.h"
#include "storage/PlayerState.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

// Begins a fresh session. The start time is set right after the reset because syncUserSession
// takes a default sDt for a session that never started. APIScheduler limits itself, so frequent
// session starts do not multiply its calls.
void AppManager::userSessionStarts() {
    writeSessionState().userSession = UserSession{};
    writeSessionState().userSession.sDt = DateTime::now();
    setupUserProfile();
    APIScheduler();
}

void AppManager::syncUserSession() {
    if (!isFeatureAvailable(FeaturesTypes::UserSession)) return;
    UserSession& s = writeSessionState().userSession;
    const DateTime now = DateTime::now();
    // A session that was never started gets this moment as its start and so a length of zero.
    if (s.sDt == DateTime()) s.sDt = now;
    s.eDt = now;
    // Whole seconds, with halves going to the even number: 90.5 seconds becomes 90 and 91.5
    // becomes 92.
    s.time = roundHalfEven((s.eDt - s.sDt).totalSeconds());
    OrderedJson record = toOrderedJson(s);
    // The backend reads the two times last, as clock times of the day.
    record.erase("sDt");
    record.erase("eDt");
    record["sDt"] = s.sDt.toTimeString();
    record["eDt"] = s.eDt.toTimeString();
    KovaHttpRequest(EmptyMethod, Constants::saveUserSession, Constants::analyticsMgr, "saveUserSession",
                    record.dump());
}

void AppManager::syncUserSessionOnLevelComplete() {
    if (!device().isNetworkReachable()) return;
    // A tag1 of zero or less turns off the per-level report. A missing row passes here and leaves
    // the decision to syncUserSession.
    if (const auto row = GetFeaturesConfig(FeaturesTypes::UserSession); row && parseInt32(row->tag1) <= 0)
        return;
    // The report must come first, since starting a session wipes the times it is built from.
    syncUserSession();
    userSessionStarts();
}

// Sends one event to the engine's analytics at once, to the analytics service now or through the
// pending list until onAnalyticsReady, and to attribution on request.
void AppManager::logAnalyticsEvents(const std::string& evt, bool logOnAttribution) {
    try {
        engineAnalytics().customEvent(evt);
        if (sessionState().isAnalyticsInit)
            analytics().logEvent(evt);
        else
            writeSessionState().analyticsPendingEvtList.push_back(evt);
        AttributionSdk& installs = attribution();
        if (logOnAttribution) installs.sendEvent(evt, {});
        // These two go to attribution under short names whatever logOnAttribution says; when it is
        // true, both names are sent.
        if (evt == "RV_Shown") installs.sendEvent("RV", {});
        if (evt == "INT_Shown") installs.sendEvent("INT", {});
    } catch (const std::exception& e) {
        const std::string what = e.what();
        log::error(what + "\n" + what + "\n" + "AppManager" + "\n" + "logAnalyticsEvents");
    }
}

void AppManager::logAnalyticsPendingEvents() {
    auto& pending = writeSessionState().analyticsPendingEvtList;
    for (const std::string& evt : pending) analytics().logEvent(evt);
    pending.clear();
}

void AppManager::onAnalyticsReady() {
    if (!sessionState().isAnalyticsInit) {
        // The user id is set before the pending events are flushed, so they are logged with it in
        // place. A repeated call skips this and only flushes.
        analytics().setUserId(playerState().userProfile.userId);
        crashReporter().setUserId(playerState().userProfile.userId);
    }
    writeSessionState().isAnalyticsInit = true;
    logAnalyticsPendingEvents();
}

}  // namespace q3d
