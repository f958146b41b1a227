// AppManager: the backend call wrappers. Each builds its payload and sends one request.
#include "app/AppManager.h"
#include "app/KovaHttpRequest.h"
#include "app/OrderedJson.h"
#include "platform/log.h"
#include "platform/sociallogin.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/SessionState.h"

namespace q3d {

namespace {

// The query shared by both leaderboard calls. A missing id is sent as an explicit null and the key
// stays in place: no id with type 2 gives lbId null and lbType 2. An empty string is a present id
// and is sent as such.
std::string leaderBoardQuery(const std::optional<std::string>& gameId, int type) {
    OrderedJson q = OrderedJson::object();
    if (gameId) {
        q["lbId"] = *gameId;
    } else {
        q["lbId"] = nullptr;
    }
    q["lbType"] = type;
    return q.dump();
}

}  // namespace

void AppManager::getLeaderBoard(const std::optional<std::string>& gameId, int type,
                                CallBackDelegate<std::vector<LeaderBoard>> cb) {
    KovaHttpRequest(std::move(cb), Constants::GetLeaderBoard, Constants::leaderBoardMgr, "GetLeaderBoard",
                    leaderBoardQuery(gameId, type));
}

void AppManager::getOwnLeaderBoard(const std::optional<std::string>& gameId, int type,
                                   CallBackDelegate<LeaderBoard> cb) {
    KovaHttpRequest(std::move(cb), Constants::GetOwnLeaderBoard, Constants::leaderBoardMgr,
                    "GetOwnLeaderBoard", leaderBoardQuery(gameId, type));
}

// Takes no id and passes no payload, so the request itself carries nothing about which account is
// meant from this call.
void AppManager::getUserProfileByFBId(CallBackDelegate<UserProfile> cb) {
    KovaHttpRequest(std::move(cb), Constants::GetUserProfileByFBId, Constants::userProfileMgr,
                    "GetUserProfileByFBId", std::nullopt);
}

void AppManager::getUserProfileByAppleId(CallBackDelegate<UserProfile> cb) {
    KovaHttpRequest(std::move(cb), Constants::GetUserProfileByAppleId, Constants::userProfileMgr,
                    "GetUserProfileByAppleId", std::nullopt);
}

// Unlike the profile lookups above, this passes an empty JSON object and not an absent payload. An
// exception thrown while sending is logged here and does not reach the caller.
void AppManager::removeMyData(CallBackDelegate<KovaResponse> cb) {
    try {
        KovaHttpRequest(std::move(cb), Constants::RemoveMyData, Constants::userProfileMgr, "RemoveMyData",
                        std::string("{}"));
    } catch (const std::exception& e) {
        log::error(e.what());
    }
}

// Sends the whole profile, from memory while a save is outstanding and from the database
// otherwise. Code that changes the profile must therefore save it first, as changeFirstName does,
// or the older stored row is what goes up.
void AppManager::updateUserProfileToCloud(CallBackDelegate<UserProfile> cb) {
    DatabaseManager& db = DatabaseManager::instance();
    // An unsaved profile is newer than the stored row: the backend gets what the player has.
    const auto stored = db.hasUnsavedProfile() ? std::optional<UserProfile>(playerState().userProfile)
                                               : db.GetUserProfile().row;
    // With no stored row there is nothing to send: no request is made and cb is not called, so a
    // caller must not depend on hearing back.
    if (!stored) return;
    // The fields added below go into this JSON copy only; neither the profile in memory nor the
    // stored row gains them.
    OrderedJson profile = toOrderedJson(*stored);
    profile["currentOS"] = sessionState().os;
    profile["appVersion"] = sessionState().AppVersionNumeric;
    const SocialLoginSdk& social = socialLogin();
    if (social.isLoggedIn()) profile["fbAccessToken"] = social.accessToken();
    KovaHttpRequest(std::move(cb), Constants::SaveUserProfile, Constants::userProfileMgr, "SaveUserProfile",
                    profile.dump());
}

// Asks for configuration from a cursor onwards: the updatedAt held locally, or the default date
// when the database yields none. The answer goes to EmptyMethod, so a caller gets no signal here.
// The flag travels as the text "True" or "False".
void AppManager::getFeaturesConfigFromCloud(bool onlyFetchDailyRewards) {
    const auto cursor = DatabaseManager::instance().GetFeaturesConfigMaxTs();
    OrderedJson q = OrderedJson::object();
    q["updatedAt"] = cursor ? cursor->updatedAt : std::string(Constants::DefaultDateTime);
    q["onlyDR"] = onlyFetchDailyRewards ? "True" : "False";
    KovaHttpRequest(EmptyMethod, Constants::GetConfigs, Constants::configMgr, "GetConfigs", q.dump());
}

}  // namespace q3d
