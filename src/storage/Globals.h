#pragma once
// Process-wide state shared by every subsystem, with its start values. One instance lives
// for the process (globals()); tests call Globals::reset() to start again from the start
// values (after installing their clock, since several start values are "now").
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "protocol/AppVersions.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/UserProfile.h"
#include "protocol/UserSession.h"
#include "storage/GameLevel.h"
#include "storage/GameSettings.h"

namespace q3d {

struct Globals {
    Globals();

    static Globals& instance();
    static void reset();

    // "1.10.3" -> "1.1.0.3": the dots removed, then one after every character but the last.
    static std::string dottedVersion(const std::string& packageVersion);
    // "1.4.2" -> 142.
    static int numericVersion(const std::string& appVersion);

    std::string AppVersion;
    int AppVersionNumeric = 0;
    std::string os = "android";
    bool firstTimeSession = true;
    bool isMemoryWarning = false;
    UserProfile userProfile;  // empty userId until start-up sets it
    std::string FBUserName;
    int fbLoginProgressPercentage = 0;
    int IsForceUpdateRequired = -100;
    std::optional<AppVersions> NewAppVersion;
    GameSettings gameSettings;
    UserSession userSession;  // the current play session
    DateTime lastAPISchRunDT;
    DateTime ServerDateTime;
    DateTime appBGDT;
    DateTime lastIntShownDT;
    DateTime INT_REQUEST_DT;
    DateTime RV_REQUEST_DT;
    bool IS_INT_REQUESTED = false;
    bool IS_RV_REQUESTED = false;
    bool blockInterstitialAds = false;
    bool isMediationConsentApply = false;
    bool isTopBanner = false;
    bool isAdaptivebanner = false;
    int bnr = 0;  // adverts shown since the last profile save
    int rv = 0;
    int ints = 0;
    std::string PushDeviceToken;
    std::string targetScene;
    std::string targetPanel;
    std::string CurrentScene;
    std::vector<std::string> analyticsPendingEvtList;
    bool isAnalyticsInit = false;
    std::vector<FeaturesConfig> fc;  // feature rows visible to this version; see DatabaseManager
    int lifeCost = 20;
    int hintCost = 20;
    int timeFreezeCost = 20;
    int timeExtCost = 50;
    int timeFreezeSecs = 30;
    DateTime lifeUnlockTime;
    std::string lifeTimeKey = "TimeOnExit";
    std::string targetLevelKey = "levelChest";
    std::string starChestKey = "starChest";
    std::optional<GameLevel> gameLevel;
    int totalLevels = 5000;
    int lastUnlockedObj = -1;
    int remaintingObjs = 0;
};

inline Globals& globals() { return Globals::instance(); }

}  // namespace q3d
