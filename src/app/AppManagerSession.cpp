// AppManager: play sessions and analytics events.
#include "app/AppManager.h"
#include "app/KovaHttpRequest.h"
#include "app/OrderedJson.h"
#include "platform/device.h"
#include "platform/format.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/sim/AnalyticsService.h"
#include "platform/sim/AttributionService.h"
#include "platform/sim/EngineAnalytics.h"
#include "protocol/FeaturesTypes.h"
#include "storage/Constants.h"
#include "storage/Globals.h"

namespace q3d {

void AppManager::userSessionStarts() {
    globals().userSession = UserSession{};
    globals().userSession.sDt = DateTime::now();
    setupUserProfile();
    APIScheduler();
}

void AppManager::syncUserSession() {
    if (!isFeatureAvailable(FeaturesTypes::UserSession)) return;
    UserSession& s = globals().userSession;
    const DateTime now = DateTime::now();
    if (s.sDt == DateTime()) s.sDt = now;
    s.eDt = now;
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
    if (const auto row = GetFeaturesConfig(FeaturesTypes::UserSession); row && parseInt32(row->tag1) <= 0)
        return;
    syncUserSession();
    userSessionStarts();
}

void AppManager::logAnalyticsEvents(const std::string& evt, bool logOnAttribution) {
    try {
        sim::EngineAnalytics::customEvent(evt);
        Globals& g = globals();
        if (g.isAnalyticsInit)
            sim::AnalyticsService::instance().logEvent(evt);
        else
            g.analyticsPendingEvtList.push_back(evt);
        auto& attribution = sim::AttributionService::instance();
        if (logOnAttribution) attribution.sendEvent(evt, {});
        if (evt == "RV_Shown") attribution.sendEvent("RV", {});
        if (evt == "INT_Shown") attribution.sendEvent("INT", {});
    } catch (const std::exception& e) {
        const std::string what = e.what();
        log::error(what + "\n" + what + "\n" + "AppManager" + "\n" + "logAnalyticsEvents");
    }
}

void AppManager::logAnalyticsPendingEvents() {
    auto& pending = globals().analyticsPendingEvtList;
    for (const std::string& evt : pending) sim::AnalyticsService::instance().logEvent(evt);
    pending.clear();
}

void AppManager::onAnalyticsReady() {
    Globals& g = globals();
    if (!g.isAnalyticsInit) {
        auto& analytics = sim::AnalyticsService::instance();
        analytics.setUserId(g.userProfile.userId);
        analytics.setCrashUserId(g.userProfile.userId);
    }
    g.isAnalyticsInit = true;
    logAnalyticsPendingEvents();
}

}  // namespace q3d
