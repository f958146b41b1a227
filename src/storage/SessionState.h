#pragma once
// This run of the application: its version and platform, the play session, when things last
// happened (the scheduler's run, the server's clock, the trip to the background), the banner
// placement from the remote configuration, the push token, the scene a notification asked for
// and the analytics events waiting for their service. The application core rules it
// (storage/SessionStateWrite.h), with start-up's version check; everyone else reads.
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "protocol/AppVersions.h"
#include "protocol/UserSession.h"

namespace q3d {

struct SessionState {
    SessionState();

    // "1.10.3" -> "1.1.0.3": the dots removed, then one after every character but the last.
    static std::string dottedVersion(const std::string& packageVersion);
    // "1.4.2" -> 142.
    static int numericVersion(const std::string& appVersion);

    std::string AppVersion;
    int AppVersionNumeric = 0;
    std::string os = "android";
    bool firstTimeSession = true;
    bool isMemoryWarning = false;
    int IsForceUpdateRequired = -100;
    std::optional<AppVersions> NewAppVersion;
    UserSession userSession;  // the current play session
    DateTime lastAPISchRunDT;
    DateTime ServerDateTime;
    DateTime appBGDT;
    bool isDeveloperUser = false;  // the current player is a developer account: developer-only controls show
    bool blockInterstitialAds = false;  // no interstitial when the player comes back to the game
    bool isTopBanner = false;
    bool isAdaptivebanner = false;
    std::string PushDeviceToken;
    std::string targetScene;
    std::string targetPanel;
    std::string CurrentScene;
    std::vector<std::string> analyticsPendingEvtList;
    bool isAnalyticsInit = false;
};

const SessionState& sessionState();

}  // namespace q3d
