// The wipes of DatabaseManager: data removal, social logout and social login.
#include <filesystem>

#include "platform/device.h"
#include "platform/prefs.h"
#include "storage/DatabaseManager.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "storage/Utillites.h"

namespace q3d {

DbResult DatabaseManager::cleanUpDB() {
    for (const char* sql :
         {"drop table  if Exists userProfile", "delete from FeaturesConfig where type >= 201600",
          "update FeaturesConfig set dt = '0001-01-01 00:00:00'",
          "delete from FeaturesConfig where os = 'ios' "}) {
        if (auto r = dbConn_.execute(sql); !r) return r;
    }
    // The version's content copy lives in the data folder; the install folder is never
    // written. The next start installs a fresh copy from the package.
    newDBConn_.close();
    std::error_code ec;
    std::filesystem::remove(device().persistentDataPath() / (sessionState().AppVersion + ".sqlite"), ec);
    return DbResult::success();
}

DbResult DatabaseManager::CleanLocalDataBaseOnFBLogout() {
    auto& store = prefs();
    const int fbRewardReceived = store.getInt(PrefKeys::FBRewardReceived, 0);
    const int rewardShareDone = store.getInt(PrefKeys::RewardShareDone, 0);
    const std::string isAPNSRegistered = store.getString(PrefKeys::isAPNSRegistered, "");
    const int isReview = store.getInt(PrefKeys::isReview, 0);
    const int tutorialState = store.getInt(PrefKeys::TutorialState, 0);
    const int rewardOnShare = store.getInt(PrefKeys::RewardOnShare, 0);

    bool flushed = Utillites::loadSettings();
    store.deleteAll();
    flushed = Utillites::saveSettings() && flushed;  // "gameMode" is gone, so the mode falls back to 800

    if (rewardOnShare > 0) store.setInt(PrefKeys::RewardOnShare, rewardOnShare);
    store.setInt(PrefKeys::FBRewardReceived, fbRewardReceived);
    store.setString(PrefKeys::isAPNSRegistered, isAPNSRegistered);
    store.setInt(PrefKeys::isReview, isReview);
    store.setInt(PrefKeys::TutorialState, tutorialState);
    store.setInt(PrefKeys::RewardShareDone, rewardShareDone);
    store.setString(PrefKeys::isFirstLaunch, "No");
    store.setInt(PrefKeys::PrivacyDone, 100);

    DbResult r = dbConn_.deleteAll<UserProfile>();
    if (!r) return r;
    profileUnsaved_ = false;  // the profile that could not be saved is gone with the others
    if (store.hasKey(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime)) {
        store.deleteKey(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime);
    }
    // The old account's keys would come back from the file at the next start.
    if (!flushed) return DbResult::failure("the wiped preferences could not be saved");
    return r;
}

DbResult DatabaseManager::CleanLocalDataBaseOnFBLogin() {
    DbResult r = dbConn_.execute("update FeaturesConfig set dt = '0001-01-01 00:00:00'");
    if (!r) return r;
    auto& store = prefs();
    if (store.hasKey(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime)) {
        store.deleteKey(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime);
    }
    return r;
}

}  // namespace q3d
