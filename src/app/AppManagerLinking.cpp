// AppManager: account linking. A Facebook or Apple login asks the backend for the account of
// that identity; the device then takes that account over or attaches the identity to its own
// profile, and start-up runs again on the result. A Facebook logout makes the device a new
// guest. Every attempt reports once, through statusCallBack: 100, or -100 on any failure.
#include <memory>
#include <stdexcept>

#include "app/AppManager.h"
#include "app/AppleIdentityToken.h"
#include "app/AppleSigninManager.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/crashreport.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sociallogin.h"
#include "protocol/LoginTypes.h"
#include "protocol/PlayerName.h"
#include "protocol/ProfileBounds.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"

namespace q3d {
namespace {

constexpr const char* kReadPermission = "public_profile";
constexpr const char* kNameQuery = "me?fields=name";

void setProgress(int percent) { writePlayerState().fbLoginProgressPercentage = percent; }

void report(int status) {
    if (const StatusCallBackDelegate done = AppManager::statusCallBack) done(status);
}

// What is stored; while a save is pending, memory is what is stored.
UserProfile storedProfile() {
    DatabaseManager& db = DatabaseManager::instance();
    if (!db.hasUnsavedProfile()) {
        if (auto stored = db.GetUserProfile().row) return *stored;
    }
    return playerState().userProfile;
}

// A "name" that is missing or not a text gives "": the profile keeps the name it has.
std::string nameOf(const Json& data) {
    const auto it = data.find("name");
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An account's display name held to the rule every name keeps, so the backend takes it.
std::string asPlayerName(const std::string& accountName) {
    return PlayerName::capped(PlayerName::normalized(accountName));
}

void applyFacebookIdentity(UserProfile& p) {
    p.facebookId = socialLogin().userId();
    if (const std::string name = asPlayerName(playerState().FBUserName); !name.empty()) p.firstName = name;
    // The token is never kept on the profile: the upload takes it from the live login.
    p.fbAccessToken.clear();
    p.loginType = LoginTypes::Facebook;
}

void applyAppleIdentity(UserProfile& p, const std::string& appleUserId, const AppleCredential& credential) {
    if (const std::string name = asPlayerName(credential.fullName); !name.empty()) p.firstName = name;
    p.fbAccessToken.clear();
    p.facebookId.clear();
    p.emailId = appleUserId;
    p.loginType = LoginTypes::Apple;
}

// The chests follow the account taken over: its level, and no stars towards the next chest.
void resetChestsTo(const UserProfile& p) {
    prefs().setInt(playerState().targetLevelKey, p.curLevel);
    prefs().setInt(playerState().starChestKey, 0);
}

void tellServicesTheUser(const std::string& userId) {
    analytics().setUserId(userId);
    crashReporter().setUserId(userId);
}

// The refresh throttles start again for the new identity; a failure only delays the refresh.
void resetRefreshState() {
    if (auto r = DatabaseManager::instance().CleanLocalDataBaseOnFBLogin(); !r)
        log::error("The refresh state was not reset for the new login: " + r.error);
}

// A good answer whose account, if any, can be taken over: it names its userId and every
// field is one this game can play from (a level of this mode, or one past its last).
bool usableAnswer(const KovaResult<UserProfile>& answer) {
    if (!answer.ok()) return false;
    const UserProfile* account = answer.value();
    if (!account) return true;
    if (account->userId.empty()) {
        log::error("The backend's account has no userId: it cannot be taken over");
        return false;
    }
    const int maxLevel = DatabaseManager::instance().GetLastLevelNo() + 1;
    if (const std::string why = profileBoundsError(*account, maxLevel); !why.empty()) {
        log::error("The backend's account cannot be taken over: " + why);
        return false;
    }
    return true;
}

}  // namespace

bool AppManager::beginLink(const StatusCallBackDelegate& caller) {
    if (linkRunning_) {
        // The running attempt keeps its caller; this one hears at once that it did not start.
        log::debug("An account login is already running: this one is refused");
        if (caller) caller(Constants::Failure);
        return false;
    }
    linkRunning_ = true;
    auto reported = std::make_shared<bool>(false);
    statusCallBack = [caller, reported](int status) {
        if (*reported) return;
        *reported = true;
        AppManager::instance().linkRunning_ = false;
        if (caller) caller(status);
    };
    if (device().isNetworkReachable()) return true;
    report(Constants::Failure);
    return false;
}

// ---- Facebook ----

void AppManager::linkFacebookUser(const StatusCallBackDelegate& statusCallBackMethod) {
    if (!beginLink(statusCallBackMethod)) return;
    SocialLoginSdk& social = socialLogin();
    if (social.isLoggedIn()) {
        queryFacebookName();
        return;
    }
    setProgress(20);
    try {
        social.logInWithReadPermissions({kReadPermission}, [](const SocialLoginResult& result) {
            if (!socialLogin().isLoggedIn()) {
                log::debug(result.cancelled ? std::string("Facebook login cancelled")
                                            : "Facebook login failed: " + result.error);
                report(Constants::Failure);
                return;
            }
            AppManager::instance().queryFacebookName();
        });
    } catch (const std::exception& e) {
        log::error(e.what());
        report(Constants::Failure);
    }
}

void AppManager::queryFacebookName() {
    setProgress(40);
    socialLogin().graphQuery(kNameQuery, [](const SocialGraphResult& result) {
        if (!result.error.empty()) {
            log::error("Facebook profile query failed: " + result.error);
            socialLogin().logOut();
            report(Constants::Failure);
            return;
        }
        AppManager::instance().lookUpFacebookAccount(nameOf(result.data));
    });
}

void AppManager::lookUpFacebookAccount(const std::string& name) {
    setProgress(60);
    writePlayerState().FBUserName = name;
    engineAnalytics().customEvent("FB_Login");
    analytics().logEvent(AnalyticsSdk::EventLogin, "Facebook Login", 1);
    sendAttribution("af_login", {{"af_login", "Facebook"}});
    getUserProfileByFBId(
        [](const KovaResult<UserProfile>& answer) { AppManager::instance().onFacebookAccount(answer); });
}

void AppManager::onFacebookAccount(const KovaResult<UserProfile>& answer) {
    const UserProfile* account = answer.value();
    if (!usableAnswer(answer)) {
        socialLogin().logOut();
        report(Constants::Failure);
        return;
    }
    setProgress(90);
    UserProfile profile = storedProfile();
    applyFacebookIdentity(profile);
    resetRefreshState();
    if (account) {
        prefs().setInt(PrefKeys::FBRewardReceived, Constants::FBRewardReceived);
        UserProfile taken = *account;
        taken.pushDeviceToken = sessionState().PushDeviceToken;
        if (taken.userId != profile.userId) {
            if (auto r = DatabaseManager::instance().SyncUserDetailAsPerCloudProfile(taken); !r) {
                socialLogin().logOut();
                report(Constants::Failure);
                return;
            }
            taken = storedProfile();  // with this device's pending advert counts folded in
        }
        applyFacebookIdentity(taken);
        resetChestsTo(taken);
        profile = std::move(taken);
    }
    const std::string userId = profile.userId;
    updateUserProfile(std::move(profile), true);
    setProgress(100);
    appStartUp(statusCallBack);
    tellServicesTheUser(userId);
}

void AppManager::FacebookLogout(const StatusCallBackDelegate& statusCallBackMethod) {
    if (!beginLink(statusCallBackMethod)) return;
    syncUserProgressWithServer();
    socialLogin().logOut();
    if (auto r = DatabaseManager::instance().CleanLocalDataBaseOnFBLogout(); !r) {
        log::error("The local data was not wiped at the logout: " + r.error);
        report(Constants::Failure);
        return;
    }
    const StatusCallBackDelegate caller = statusCallBack;
    appStartUp([caller](int status) {
        // Start-up made the new guest; it is what the device plays from now on.
        if (auto stored = DatabaseManager::instance().GetUserProfile().row)
            writePlayerState().userProfile = *stored;
        if (caller) caller(status);
    });
    deleteSavedGame();
    engineAnalytics().customEvent("FB_Logout");
    analytics().logEvent("FB_Logout", "FB_Logout", 1);
}

// ---- Apple ----

void AppManager::linkAppleAccount(const StatusCallBackDelegate& statusCallBackMethod) {
    if (!beginLink(statusCallBackMethod)) return;
    setProgress(20);
    AppleSigninManager* apple = AppleSigninManager::instance();
    if (!apple) {
        log::error("AppleLogin: AppleSigninManager is missing");
        report(Constants::Failure);
        return;
    }
    try {
        apple->SignInWithApple([](int status) { report(status); });
    } catch (const std::exception& e) {
        log::error(e.what());
        report(Constants::Failure);
    }
}

void AppManager::onAppleLogin(const std::string& appleId, const q3d::AppleCredential& credential) {
    setProgress(60);
    AppleCredential = credential;
    appleUserId = appleId;
    AppleIdentityToken::keep(appleId, credential.identityToken);
    UserProfile profile = playerState().userProfile;
    profile.emailId = appleId;
    profile.facebookId.clear();
    profile.loginType = LoginTypes::Apple;
    if (const std::string name = asPlayerName(credential.fullName); !name.empty()) {
        profile.firstName = name;
        log::debug("Name Set");
    }
    updateUserProfile(std::move(profile), false);
    logAnalyticsEvents("Apple_Login", false);
    sendAttribution("af_login", {{"af_login", "Apple"}});
    getUserProfileByAppleId(
        [](const KovaResult<UserProfile>& answer) { AppManager::instance().onAppleAccount(answer); });
}

void AppManager::onAppleAccount(const KovaResult<UserProfile>& answer) {
    const UserProfile* account = answer.value();
    if (!usableAnswer(answer)) {
        report(Constants::Failure);
        return;
    }
    setProgress(90);
    log::debug("AppleSignIn:checkIfUserAlreadyAppleUser:");
    resetRefreshState();
    UserProfile profile = storedProfile();
    if (!account) {
        applyAppleIdentity(profile, appleUserId, AppleCredential);
        log::debug("New Apple User:" + profile.userId);
        updateUserProfile(std::move(profile), true);
        setProgress(100);
        appStartUp(statusCallBack);
        return;
    }
    log::debug("AppleSignIn:Existing Apple User :" + account->userId);
    if (account->userId == profile.userId) {
        log::debug("AppleSignIn:Same user ids");
    } else {
        log::debug("AppleSignIn:Calling Sync user details");
        if (auto r = DatabaseManager::instance().SyncUserDetailAsPerCloudProfile(*account); !r) {
            report(Constants::Failure);
            return;
        }
        profile = storedProfile();
    }
    applyAppleIdentity(profile, appleUserId, AppleCredential);
    resetChestsTo(profile);
    const std::string userId = profile.userId;
    updateUserProfile(std::move(profile), true);
    setProgress(100);
    appStartUp(statusCallBack);
    tellServicesTheUser(userId);
}

}  // namespace q3d
