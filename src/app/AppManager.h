#pragma once
// The application core: start-up, the backend calls, the scheduled refresh of remote data,
// every change of the player's stock and progress, play sessions and analytics events, and
// the daily-reward month definitions. One instance per process, created on first use and
// never destroyed; everything runs on the main thread.
//
// Gameplay, chests, the shop, the advertising rewards and the settings screens change the
// profile only through the operations below, e.g.
//   AppManager::instance().onHintUsed(1);
//   AppManager::instance().onLevelCompleted(secondsUsed);
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CallBackDelegate.h"
#include "app/PopUp.h"
#include "platform/applesignin.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/KovaResponse.h"
#include "protocol/LeaderBoard.h"
#include "protocol/UserProfile.h"
#include "storage/RewardDef.h"

namespace q3d {

class AppManager {
  public:
    // The first access switches the debug log off and brings the database up to date.
    static AppManager& instance();
    // Tests: the next instance() starts as in a new process.
    static void destroyInstance();

    // The start-up callback, kept so a later account login can run start-up again.
    static inline StatusCallBackDelegate statusCallBack;
    std::string appleUserId;

    // ---- start-up ----
    // The start-up sequence; statusCallBack(100) when it completed, -100 when a step failed
    // (the remaining steps are skipped). Runs synchronously; its backend calls answer later.
    void appStartUp(const StatusCallBackDelegate& statusCallBack);
    [[nodiscard]] bool CreatePreferenceKeys();
    // Loads the stored profile, or creates and stores a new guest; either becomes current.
    void setupUserProfile();
    bool isDeveloper() const;
    // Whether the privacy notice applies to this player.
    bool isPrivacyApplied() const;
    void loadLifeUnlockTime();
    void setupRemoteConfigs();
    void RegisterForPushNotifications();
    // Scene hook; the splash passes "SPLASH".
    void currentScene(const std::string& sceneName);

    // ---- feature configuration ----
    std::optional<FeaturesConfig> GetFeaturesConfig(int type) const;
    bool isFeatureAvailable(int type) const;

    // ---- levels (the rule lives with the level code, shared with its tests) ----
    std::vector<int> getCurrentLevelObjectsIndex() const;
    int getLastUnlockObject() const;
    bool isGameCompleted() const;

    // ---- backend calls (answers arrive in a later frame) ----
    // Does nothing with any answer: the fire-and-forget calls pass it.
    static constexpr EmptyCallBack EmptyMethod{};
    // The game asks for its boards without a game id: "lbId" travels as null.
    void getLeaderBoard(const std::optional<std::string>& gameId, int type,
                        CallBackDelegate<std::vector<LeaderBoard>> cb);
    // The player's own row: none when the board does not list them.
    void getOwnLeaderBoard(const std::optional<std::string>& gameId, int type,
                           CallBackDelegate<LeaderBoard> cb);
    // The account of the logged-in identity: none when the backend knows none.
    void getUserProfileByFBId(CallBackDelegate<UserProfile> cb);
    void getUserProfileByAppleId(CallBackDelegate<UserProfile> cb);
    void removeMyData(CallBackDelegate<KovaResponse> cb);
    // The answer (the backend's echo) goes to cb (none by default): the upload is
    // fire-and-forget for most callers.
    void updateUserProfileToCloud(CallBackDelegate<UserProfile> cb = EmptyMethod);
    void getFeaturesConfigFromCloud(bool onlyFetchDailyRewards);
    void syncSystemInfoToCloud();

    // ---- scheduled refresh ----
    // Whether the throttled call `fcType` may run now; a true answer has recorded the call.
    bool doCallAPI(int fcType);
    // At most once per 60 s: configuration refresh and location look-up, by their throttles.
    void APIScheduler();
    // Asks the location service (feature row 70) for the player's country. An answer without
    // one, or none, leaves the region setting's guess (below).
    void getIPLocation();
    // Whether the country is still to be found: unknown, or only guessed from the region setting.
    bool isCountryWanted() const;
    // Whether a location look-up was sent and has not been answered yet.
    bool isLocationLookupPending() const { return locationLookupPending_; }

    // ---- economy (every operation saves the profile) ----
    // Whether the local save reached the disk. A failed save is already logged, told to the
    // player and kept in memory for the next save, so the stock operations may leave it; a
    // caller whose next step relies on the disk (a crash-safe claim) checks it.
    bool updateUserProfile(UserProfile userProfile, bool doUpdate);
    void onlifeUsed(int qty);
    void onHintUsed(int qty);
    void onTimeExtUsed(int qty);
    void onTimeFreezeUsed(int qty);
    void onStarsUsed(int qty);
    void onMagnetUsed(int qty);
    void onCurrencyUsed(int qty);
    void addLives(int qty);
    void addUserLifeAndUpdateDT(int add);
    void addHints(int qty);
    void addTimeExt(int qty);
    void addTimeFreeze(int qty);
    void addStars(int qty);
    void addMagent(int qty);
    void addCurrency(int qty);
    std::optional<RewardDef> getReward(int type) const;
    std::optional<RewardDef> giveReward(int type);
    void onLevelCompleted(int timer);
    void onLevelFailed(bool isBoxFilled, int timer, int remObjs);
    void onTimesUp(int remObjs);
    void onOutOfBoxes(int remObjs);
    void deleteSavedGame();
    void syncUserProgressWithServer();
    void updateConsentStatus(int status);
    void updateHideMeStatus(int status);
    // The player's new name (already within the PlayerName rule): saved and uploaded now. When
    // the backend refuses it, the name before it comes back and `refused` is told; a name that
    // could not be sent (offline, no answer) stays and goes with the next upload.
    void changeFirstName(const std::string& name, const std::function<void()>& refused);

    // ---- sessions and analytics ----
    void userSessionStarts();
    void syncUserSession();
    void syncUserSessionOnLevelComplete();
    void logAnalyticsEvents(const std::string& evt, bool logOnAttribution);
    void logAnalyticsPendingEvents();
    // The analytics service became ready: user ids (first time only), then the queue.
    void onAnalyticsReady();

    // ---- pop-ups and notifications ----
    // The offer due now (at most one: rating or log-in), or one with doShow false.
    PopUp getPopUp();
    // The offer of one type with doShow computed (the developer screen asks for any type).
    PopUp GetPopUpByType(const std::string& popUptype);
    // The pop-up screen closed `popUp` (OK or cancel marked): counters, keys, analytics.
    void performActionOnPopUp(const PopUp& popUp);
    // A tapped notification: keeps the target in the session and opens its scene, except during
    // start-up and during a level, where the target waits.
    void NotificationReceived(int id, const std::string& Title, const std::string& message,
                              const std::optional<pushUserData>& data);

    // ---- daily-reward months ----
    void HandleDailyRewardResponseFromCloud(const FeaturesConfig& row);

    // ---- account linking (each attempt reports once: 100, or -100 with the profile as it was) ----
    // Logs in with the social network, takes over the backend's account of that login or
    // attaches the login to this profile, and runs start-up again.
    void linkFacebookUser(const StatusCallBackDelegate& statusCallBackMethod);
    // Uploads the profile, logs out and makes the device a new guest.
    void FacebookLogout(const StatusCallBackDelegate& statusCallBackMethod);
    // Signs in with Apple (AppleSigninManager) and links as the Facebook login does.
    void linkAppleAccount(const StatusCallBackDelegate& statusCallBackMethod);
    // A successful Apple sign-in: the identity on the profile, then the backend's look-up.
    void onAppleLogin(const std::string& appleId, const q3d::AppleCredential& credential);
    // The current Apple sign-in (in memory only).
    q3d::AppleCredential AppleCredential;

  private:
    AppManager();

    // A stock change: saved, uploaded by the throttle of row 201.
    void saveThrottled();
    // The mode's part of a level event name: "2x" for the pair mode, else "3x".
    static std::string modeTag();
    static int playedLevelNo();
    static void sendAttribution(const std::string& name, const std::map<std::string, std::string>& params);

    // Starts a link or logout; false (the caller already told) when one runs or the device is offline.
    bool beginLink(const StatusCallBackDelegate& caller);
    void queryFacebookName();
    void lookUpFacebookAccount(const std::string& name);
    void onFacebookAccount(const KovaResult<UserProfile>& answer);
    void onAppleAccount(const KovaResult<UserProfile>& answer);
    bool linkRunning_ = false;

    // While the country is wanted: the platform's region setting as the country, marked as a
    // guess (preference "CountryFromRegion") so the location service's answer replaces it.
    void takeRegionCountry();
    bool locationLookupPending_ = false;
};

}  // namespace q3d
