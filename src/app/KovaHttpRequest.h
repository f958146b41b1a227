#pragma once
// One backend call. Constructing the request sends it at once; the caller keeps no
// reference. The answer is handled on the main thread in a later frame: the envelope's
// `data` is parsed by request code, that code's side effects are applied, then the callback
// is told. Results (std::any) by code:
//   GetLeaderBoard            std::vector<LeaderBoard>
//   GetOwnLeaderBoard         LeaderBoard (the last row), empty for an empty list
//   SaveUserProfile           UserProfile (the backend's echo; the local profile wins)
//   GetUserProfileByFBId,
//   GetUserProfileByAppleId   UserProfile (the last one), empty when the backend knows none
//   GetConfigs, RemoveMyData,
//   saveUserSession           KovaResponse (the whole envelope)
//   updateUserDeviceInfo      empty
// Requests for the player's data carry the credential the backend issued to the player with
// the first save's answer (kept in BackendCredentials); while a first save is out they wait
// for it (CredentialGate). A write the backend refused fails with its envelope (KovaResponse)
// as the result. Every failure (offline, no backend configured, transport error, unparsable
// answer) reaches
// the callback as -100. An envelope whose own status is not 100 reaches it as 100 with an
// empty result: the lookup found nothing.
#include <any>
#include <optional>
#include <string>

#include "app/CallBackDelegate.h"
#include "platform/http.h"
#include "platform/json.h"
#include "protocol/KovaResponse.h"

namespace q3d {

class KovaHttpRequest {
  public:
    // Connect and whole-request time-out, seconds (tests shorten it to reach a time-out fast).
    static constexpr double DefaultTimeoutSeconds = 20.0;
    static inline double TimeoutSeconds = DefaultTimeoutSeconds;
    // Longest stretch of an answer body written to the debug log.
    static constexpr std::size_t LoggedBodyLimit = 2048;

    KovaHttpRequest(CallBackDelegate callBackMethod, int callBackType, const std::string& APIName,
                    const std::string& APISubType, const std::optional<std::string>& data);

    // The form fields a request carries, in the order they are sent.
    static HttpFields formFields(const std::string& APISubType, const std::optional<std::string>& data);
    // The answer body as the log may show it: live credentials masked, length bounded.
    static std::string loggableBody(const std::string& body);

    CallBackDelegate callBackMethod;
    int callBackType = 0;
    std::any resObj;

    // Requests that read or change the player's data: they carry the backend's credential.
    static bool carriesPlayerData(int requestCode);

  private:
    void send(const std::string& url, const std::string& APISubType, const std::optional<std::string>& data);
    void onRequestFinished(const HttpResponse& response);
    void rememberCredential(const KovaResponse& envelope) const;
    // The local data cleared and the game blocked from its next start (a removal's answer).
    static void markDataRemoved();
    // Parses `data` for this request code and applies its side effects; throws on failure.
    void handleData(const Json& data);
    void report(int status) const;
};

}  // namespace q3d
