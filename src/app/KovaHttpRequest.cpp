#include "app/KovaHttpRequest.h"

#include <regex>
#include <stdexcept>
#include <vector>

#include "app/AppleIdentityToken.h"
#include "app/CredentialGate.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "platform/sociallogin.h"
#include "protocol/FormFields.h"
#include "protocol/Guid.h"
#include "protocol/KovaProtocol.h"
#include "protocol/KovaResponse.h"
#include "protocol/LeaderBoardList.h"
#include "protocol/LoginTypes.h"
#include "protocol/UserProfile.h"
#include "storage/BackendCredentials.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"

namespace q3d {

namespace {

const ProcessResetJoin joinedRequestTimeout(ResetLayer::App, "KovaHttpRequest", [] {
    KovaHttpRequest::TimeoutSeconds = KovaHttpRequest::DefaultTimeoutSeconds;
});

// Turns a failed database result into an exception, so that a storage error inside handleData
// reaches the handler in onRequestFinished and is reported as Failure.
void require(const DbResult& r) {
    if (!r) throw std::runtime_error(r.error);
}

// A list-shaped answer; a missing list (JSON null) is an empty one.
template <class T>
std::vector<T> parseList(const Json& data) {
    if (data.is_null()) return {};
    return data.get<std::vector<T>>();
}

template <class T>
KovaHttpRequest::ResultObject lastOf(const Json& data) {
    auto list = parseList<T>(data);
    if (list.empty()) return {};
    return list.back();
}

}  // namespace

KovaHttpRequest::KovaHttpRequest(Reply callBackMethod_, int callBackType_, const std::string& APIName,
                                 const std::string& APISubType, const std::optional<std::string>& data)
    : callBackMethod(std::move(callBackMethod_)), callBackType(callBackType_) {
    const std::string base = Constants::KovaAPIServerURL();
    // Without a network, or without a backend to talk to, the caller hears at once.
    if (!device().isNetworkReachable() || base.empty()) {
        report(Constants::Failure);
        return;
    }
    if (carriesPlayerData(callBackType) && CredentialGate::closed()) {
        CredentialGate::hold([self = *this, url = base + APIName, APISubType, data,
                              player = playerState().userProfile.userId]() mutable {
            // A link may have replaced the player meanwhile: a write for the one this device no
            // longer plays is not sent under the new one's name.
            if (playerState().userProfile.userId != player) {
                log::error("KovaHttpRequest: " + APISubType +
                           " was for a player this device no longer plays");
                self.report(Constants::Failure);
                return;
            }
            self.send(url, APISubType, data);
        });
        return;
    }
    send(base + APIName, APISubType, data);
}

bool KovaHttpRequest::carriesPlayerData(int requestCode) {
    switch (requestCode) {
        case Constants::SaveUserProfile:
        case Constants::RemoveMyData:
        case Constants::GetOwnLeaderBoard:
        case Constants::saveUserSession:
        case Constants::updateUserDeviceInfo:
            return true;
        default:
            return false;
    }
}

void KovaHttpRequest::send(const std::string& url, const std::string& APISubType,
                           const std::optional<std::string>& data) {
    HttpOptions options;
    options.connectTimeout = TimeoutSeconds;
    options.totalTimeout = TimeoutSeconds;
    const bool firstSave = callBackType == Constants::SaveUserProfile &&
                           BackendCredentials::of(playerState().userProfile.userId).empty();
    if (firstSave)
        CredentialGate::firstSaveSent(std::chrono::duration_cast<CredentialGate::Clock::duration>(
            std::chrono::duration<double>(TimeoutSeconds)));
    // The answer handler owns its own copy of the request; nothing refers back to the caller.
    http().post(url, formFields(APISubType, data), options,
                [self = *this, firstSave](const HttpResponse& response) mutable {
                    self.onRequestFinished(response);
                    if (firstSave) CredentialGate::firstSaveAnswered();
                });
}

HttpFields KovaHttpRequest::formFields(const std::string& APISubType,
                                       const std::optional<std::string>& data) {
    const UserProfile& profile = playerState().userProfile;
    const bool hasProfile = !profile.userId.empty();
    HttpFields f;
    f.emplace_back(FormFields::data, data.value_or(""));
    f.emplace_back(FormFields::apiSubType, APISubType);
    if (hasProfile) {
        f.emplace_back(FormFields::userId, profile.userId);
        f.emplace_back(FormFields::firstName, profile.firstName);
        f.emplace_back(FormFields::country, profile.country);
        f.emplace_back(FormFields::pushDeviceToken, profile.pushDeviceToken);
    } else {
        f.emplace_back(FormFields::userId, "NA");
        f.emplace_back(FormFields::country, "NA");
        f.emplace_back(FormFields::pushDeviceToken, "NA");
    }
    f.emplace_back(FormFields::appVersion, std::to_string(sessionState().AppVersionNumeric));
    f.emplace_back(FormFields::os, sessionState().os);
    const SocialLoginSdk& social = socialLogin();
    if (social.isLoggedIn()) {
        log::debug("Globals.userProfile.loginType == LoginTypes.FB");
        f.emplace_back(FormFields::loginType, "FB");
        // Only the live login's token travels; a stored copy never exists.
        f.emplace_back(FormFields::fbAccessToken, social.accessToken());
        f.emplace_back(FormFields::facebookId, social.userId());
        f.emplace_back(FormFields::emailId, "");
    } else {
        f.emplace_back(FormFields::loginType, hasProfile ? profile.loginType : "NA");
        f.emplace_back(FormFields::emailId, hasProfile ? profile.emailId : "NA");
        f.emplace_back(FormFields::fbAccessToken, "");
        f.emplace_back(FormFields::facebookId, "");
        // An Apple id is claimed with the sign-in that proves it, while this run holds one.
        if (hasProfile && profile.loginType == LoginTypes::Apple) {
            if (const std::string token = AppleIdentityToken::proving(profile.emailId); !token.empty())
                f.emplace_back(FormFields::appleIdentityToken, token);
        }
    }
    f.emplace_back(FormFields::appId, Constants::appId);
    if (hasProfile) {
        if (const std::string credential = BackendCredentials::of(profile.userId); !credential.empty())
            f.emplace_back(FormFields::credential, credential);
    }
    // Each write of a record is its own: were it sent twice, the backend keeps one.
    if (APISubType == "saveUserSession" || APISubType == "updateUserDeviceInfo")
        f.emplace_back(FormFields::requestId, newGuid());
    return f;
}

void KovaHttpRequest::rememberCredential(const KovaResponse& envelope) const {
    // The credential belongs to the profile the answer carries: a save's echo, or the last
    // account of a look-up (the one a link takes over).
    const Json& data = envelope.data;
    const Json* carried = data.is_array() ? (data.empty() ? nullptr : &data.back()) : &data;
    if (!carried || !carried->is_object()) return;
    const auto userId = carried->find("userId");
    if (userId != carried->end() && userId->is_string())
        BackendCredentials::remember(userId->get<std::string>(), envelope.credential);
}

std::string KovaHttpRequest::loggableBody(const std::string& body) {
    std::string text = body;
    if (text.find("fbAccessToken") != std::string::npos || text.find("credential") != std::string::npos ||
        text.find("appleIdentityToken") != std::string::npos) {
        static const std::regex member(
            R"re("(fbAccessToken|credential|appleIdentityToken)"\s*:\s*"(?:[^"\\]|\\.)*")re");
        text = std::regex_replace(text, member, R"("$1":"***")");
    }
    const std::string live = socialLogin().accessToken();
    for (std::size_t at; !live.empty() && (at = text.find(live)) != std::string::npos;)
        text.replace(at, live.size(), "***");
    if (text.size() > LoggedBodyLimit) {
        text = text.substr(0, LoggedBodyLimit) + "... (" + std::to_string(body.size()) + " bytes)";
    }
    return text;
}

void KovaHttpRequest::report(int status) const {
    if (callBackMethod) callBackMethod(status, resObj, refusal);
}

void KovaHttpRequest::onRequestFinished(const HttpResponse& response) {
    if (!response.answered()) {
        log::error("Request Finished with Error! " +
                   (response.error.empty() ? std::string("No Exception") : response.error + "\n"));
        report(Constants::Failure);
        return;
    }
    const std::string& body = response.body;
    log::debug("Kova Server Response: " + std::to_string(callBackType) + " :" + loggableBody(body));

    std::string failure;
    bool found = false;
    bool refused = false;
    try {
        const auto parsed = body.empty() ? std::optional<Json>(nullptr) : parseJson(body);
        if (!parsed) throw std::runtime_error("the answer is not JSON");
        if (!parsed->is_null()) {
            const KovaResponse envelope = parsed->get<KovaResponse>();
            if (!envelope.credential.empty()) rememberCredential(envelope);
            if (envelope.status == Constants::Success) {
                found = true;
                if (callBackType == Constants::GetConfigs || callBackType == Constants::RemoveMyData ||
                    callBackType == Constants::saveUserSession) {
                    resObj = envelope;
                }
                handleData(envelope.data);
            } else {
                refused = true;
                // The backend says this player deleted their data (from another device, say) or
                // was banned: this device forgets them and blocks, as after its own deletion.
                if (envelope.errorCode == KovaProtocol::ClosedPlayer) markDataRemoved();
                // A refused write hands the backend's word over: the caller can tell a
                // refusal from an answer that never came.
                if (!Constants::isLookUp(callBackType)) refusal = envelope;
            }
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        log::error(failure + "\n" + "at KovaHttpRequest " + Constants::requestName(callBackType));
        report(Constants::Failure);
        return;
    }
    if (found) {
        report(Constants::Success);
        return;
    }
    // Only a look-up answered with 2xx may read "nothing found": a server error, a redirect
    // or a write the backend did not carry out is a failure, or the game would take a lost
    // answer for an empty account or a refused save for a saved one. A refused account
    // look-up (an unproven login, say) is not "no account" either.
    const bool accountLookUp =
        callBackType == Constants::GetUserProfileByFBId || callBackType == Constants::GetUserProfileByAppleId;
    if (refused && accountLookUp)
        log::error("The backend refused the account look-up: " + loggableBody(body));
    log::error("Unable to DeserializeObject to ServerResponse Object:" + loggableBody(body));
    if (!response.ok() || !Constants::isLookUp(callBackType) || (refused && accountLookUp)) {
        log::error("The backend did not carry out " + std::string(Constants::requestName(callBackType)) +
                   " (HTTP " + std::to_string(response.status) + ")");
        report(Constants::Failure);
        return;
    }
    report(Constants::Success);
}

void KovaHttpRequest::markDataRemoved() {
    require(DatabaseManager::instance().cleanUpDB());
    prefs().setString(PrefKeys::isDataRemoved, "yes");
    // On disk at once: a game killed before the page blocks it must still be blocked.
    // The backend has removed the data either way; a later save writes the mark.
    if (!prefs().save()) log::error("RemoveMyData: the removal is not marked on disk yet");
}

void KovaHttpRequest::handleData(const Json& data) {
    switch (callBackType) {
        case Constants::GetLeaderBoard:
            resObj = readLeaderBoardList(data);
            break;
        case Constants::GetOwnLeaderBoard: {
            const auto rows = readLeaderBoardList(data);
            if (!rows.empty()) resObj = rows.back();
            break;
        }
        case Constants::SaveUserProfile: {
            const auto echo = data.get<UserProfile>();
            resObj = echo;
            require(DatabaseManager::instance().UpdateUserProfile(echo));
            break;
        }
        case Constants::GetUserProfileByFBId:
            resObj = lastOf<UserProfile>(data);
            break;
        case Constants::GetUserProfileByAppleId:
            log::error("GetUserProfileByAppleIds Data: " + loggableBody(dumpCompact(data)));
            resObj = lastOf<UserProfile>(data);
            break;
        case Constants::GetConfigs:
            log::debug("Features Configs Are: " + loggableBody(dumpCompact(data)));
            require(FeaturesConfigStore::storeConfigResponse(data));
            break;
        case Constants::updateUserDeviceInfo:
            prefs().setString(PrefKeys::isDeviceInfoSynced, "yes");
            break;
        case Constants::RemoveMyData:
            markDataRemoved();
            break;
        default:
            break;
    }
}

}  // namespace q3d
