// AppManager: the instance, start-up, feature lookups and the scene hook.
#include "app/AppManager.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/AdLayerHooks.h"
#include "app/LevelKinds.h"
#include "app/PushNotificationsManager.h"
#include "app/SessionOperations.h"
#include "platform/config.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "platform/sociallogin.h"
#include "protocol/FeaturesTypes.h"
#include "storage/AdPacing.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/GuestProfile.h"
#include "storage/ImageCacheManager.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"
#include "storage/UIGlobals.h"

namespace q3d {

const ProcessResetJoin joinedAppManager(ResetLayer::App, "AppManager", [] { AppManager::destroyInstance(); });

namespace {

// Countries whose players see the privacy notice; compared whole and case-sensitively.
constexpr const char* kPrivacyRuleCountries =
    "Pakistan,Austria,Belgium,Bulgaria,Croatia,Cyprus,Czech "
    "Republic,Denmark,Estonia,Finland,France,Germany,"
    "Greece,Hungary,Ireland,Italy,Latvia,Lithuania,Luxembourg,Malta,Netherlands,Poland,Portugal,Romania,"
    "Slovak Republic,Slovenia,Spain,Sweden,United Kingdom";

std::unique_ptr<AppManager>& instanceSlot() {
    static std::unique_ptr<AppManager> slot;
    return slot;
}
}  // namespace

// The handler goes through instance() and captures nothing. destroyInstance has to remove it, or a
// configuration answer arriving afterwards would create a new manager.
AppManager::AppManager() {
    // Months of the daily-reward calendar arrive inside configuration answers.
    FeaturesConfigStore::setDailyRewardHandler(
        [](const FeaturesConfig& row) { AppManager::instance().HandleDailyRewardResponseFromCloud(row); });
}

AppManager& AppManager::instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The slot is filled before the database upgrade, so anything in the upgrade that asks for
        // instance() gets this object instead of constructing another. Plain new is used because
        // the constructor is private and out of make_unique's reach.
        slot.reset(new AppManager());
        log::setEnabled(false);
        // A failed upgrade (logged) keeps the old version stamp, so the next start tries again.
        if (auto upgraded = DatabaseManager::instance().UpgradeDB(); !upgraded)
            log::error("Database upgrade failed: " + upgraded.error);
    }
    return *slot;
}

void AppManager::destroyInstance() {
    instanceSlot().reset();
    statusCallBack = nullptr;
    FeaturesConfigStore::setDailyRewardHandler(nullptr);
}

// The q3d:: prefix selects the free function; without it the method would call itself endlessly.
// The level forwarders at the end rely on the same prefix.
bool AppManager::CreatePreferenceKeys() { return q3d::CreatePreferenceKeys(); }

// The steps depend on their order: the profile is loaded before the country, push and session
// steps that use it. An exception from any step skips the rest and reports Failure, while problems
// that are only logged let start-up go on and end in Success.
void AppManager::appStartUp(const StatusCallBackDelegate& callback) {
    statusCallBack = callback;
    try {
        // The keys still serve this run from memory; the next start writes them again.
        if (!CreatePreferenceKeys()) log::error("appStartUp: the first-start keys are not on disk");
        setupUserProfile();
        updateUserProfile(playerState().userProfile, true);
        // Sending the look-up sets locationLookupPending_, which the next step tests. The answer
        // itself comes in a later frame.
        if (isCountryWanted() && device().isNetworkReachable()) getIPLocation();
        // No look-up can answer (offline, no service known yet): the region setting stands in.
        if (!locationLookupPending_) takeRegionCountry();
        RegisterForPushNotifications();
        // An account login can run start-up again in the same process; clearing the flag
        // afterwards keeps that second run from opening another play session.
        if (sessionState().firstTimeSession) {
            syncUserSession();
            userSessionStarts();
            writeSessionState().firstTimeSession = false;
        }
        syncSystemInfoToCloud();
        adLayer().initMediation();
        loadLifeUnlockTime();
        setupRemoteConfigs();
        ImageCacheManager::checkAndUpdateImagesStorage();
        refreshDeveloperUser();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        log::error("Exception in appStartUp = " + what + "\n" + what + "\n" + "AppManager" + "\n" +
                   "appStartUp");
        if (callback) callback(Constants::Failure);
        return;
    }
    if (callback) callback(Constants::Success);
}

// Separates three cases: unsaved progress in memory wins over the stored row, a stored row
// replaces the profile in memory, and only a successful read that finds no row creates a guest. A
// failed read or a guest that cannot be saved throws, which appStartUp turns into Failure.
void AppManager::setupUserProfile() {
    DatabaseManager& db = DatabaseManager::instance();
    if (db.hasUnsavedProfile()) {
        // The stored row is behind memory: reading it back would undo the unsaved progress.
        // Another failure keeps it in memory, as the save before did.
        if (auto saved = db.SaveUserProfile(playerState().userProfile); !saved)
            log::error("setupUserProfile: the profile is still not saved");
        return;
    }
    auto stored = db.GetUserProfile();
    // A profile that cannot be read is not missing: a new guest would hide it for good.
    if (!stored.result) throw std::runtime_error("the stored profile cannot be read: " + stored.result.error);
    if (stored.row) {
        writePlayerState().userProfile = std::move(*stored.row);
        return;
    }
    const UserProfile guest = newGuestProfile();
    if (auto r = db.SaveUserProfile(guest); !r)
        throw std::runtime_error("guest profile not saved: " + r.error);
}

// Has a side effect despite being const: a match switches on the log that instance() switched off.
// The log is not switched off again when the player does not match.
bool AppManager::isDeveloper() const {
    const UserProfile& p = playerState().userProfile;
    bool developer = false;
    for (const std::string& id : UIGlobals::developerIds()) {
        // A player without a Facebook login has an empty facebookId, which must not be compared,
        // or a blank entry in the list would match.
        if (id == p.userId || (!p.facebookId.empty() && id == p.facebookId)) developer = true;
    }
    if (developer) log::setEnabled(true);
    return developer;
}

bool AppManager::isPrivacyApplied() const {
    // Either sign is enough without knowing the country; isMediationConsentApply is set by
    // MediationManager when the SDK reports that consent applies.
    if (prefs().hasKey(PrefKeys::CCPA) || adPacing().isMediationConsentApply) return true;
    const std::string& country = playerState().userProfile.country;
    // The list is cut at the commas only, so a space after a comma would become part of the name
    // and stop it matching. "Slovak Republic" matches as a whole and "Slovak" does not; an
    // unknown, empty country matches nothing.
    std::istringstream list(kPrivacyRuleCountries);
    for (std::string name; std::getline(list, name, ',');) {
        if (name == country) return true;
    }
    return false;
}

void AppManager::loadLifeUnlockTime() {
    const std::string& key = playerState().lifeTimeKey;
    if (prefs().hasKey(key)) {
        writePlayerState().lifeUnlockTime = getDateTime(prefs(), key, DateTime::now());
        return;
    }
    // Read once, so the stored moment and the one in memory are identical.
    const DateTime now = DateTime::now();
    setDateTime(prefs(), key, now);
    writePlayerState().lifeUnlockTime = now;
}

// Only values above zero switch a flag on. A row with tag1 "1" and tag2 "0" gives a top banner of
// normal size; with no row both stay at -100 and the banner is a normal one at the bottom.
void AppManager::setupRemoteConfigs() {
    int top = -100;
    int adaptive = -100;
    if (auto row = GetFeaturesConfig(FeaturesTypes::BANNERS_ADS)) {
        top = parseInt32(row->tag1);
        adaptive = parseInt32(row->tag2);
    }
    writeSessionState().isTopBanner = top > 0;
    writeSessionState().isAdaptivebanner = adaptive > 0;
}

// A token already known in this session is copied to the profile and nothing is registered again.
// Otherwise the notifications manager must exist; its absence is logged, not thrown, so start-up
// continues.
void AppManager::RegisterForPushNotifications() {
    if (!sessionState().PushDeviceToken.empty()) {
        writePlayerState().userProfile.pushDeviceToken = writeSessionState().PushDeviceToken;
        prefs().setString(PrefKeys::isAPNSRegistered, "yes");
        return;
    }
    if (PushNotificationsManager* push = PushNotificationsManager::instance()) {
        push->init();
    } else {
        log::error("PushNotificationsManager is missing: push registration skipped");
    }
}

// Every scene is recorded, but only the splash touches the social SDK. On the first splash
// activation waits for init to succeed; on a later one the SDK is already initialised and is
// activated at once.
void AppManager::currentScene(const std::string& sceneName) {
    writeSessionState().CurrentScene = sceneName;
    if (sceneName != "SPLASH") return;
    SocialLoginSdk& social = socialLogin();
    if (social.isInitialized()) {
        social.activateApp();
        return;
    }
    social.init(
        [](bool ok) {
            if (ok)
                socialLogin().activateApp();
            else
                log::debug("Failed to Initialize the Facebook SDK");
        },
        // The SDK's own view covers the game: the game holds still until it shows again.
        [](bool gameShown) { engine().setTimeScale(gameShown ? 1.0 : 0.0); });
}

std::optional<FeaturesConfig> AppManager::GetFeaturesConfig(int type) const {
    return FeaturesConfigStore::GetFeaturesConfig(type);
}

bool AppManager::isFeatureAvailable(int type) const { return FeaturesConfigStore::isFeatureAvailable(type); }

std::vector<int> AppManager::getCurrentLevelObjectsIndex() const {
    return q3d::getCurrentLevelObjectsIndex();
}
int AppManager::getLastUnlockObject() const { return q3d::getLastUnlockObject(); }
bool AppManager::isGameCompleted() const { return q3d::isGameCompleted(); }

}  // namespace q3d
