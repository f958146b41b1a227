#pragma once
// One backend call. Constructing the request sends it at once; the caller keeps no
// reference. The answer is handled on the main thread in a later frame: the envelope's
// `data` is parsed by request code, that code's side effects are applied, then the callback
// is told. The value of its KovaResult by code (a callback of KovaResult<void> hears only the
// status, whatever the code):
//   GetLeaderBoard            std::vector<LeaderBoard>
//   GetOwnLeaderBoard         LeaderBoard (the last row), none for an empty list
//   SaveUserProfile           UserProfile (the backend's echo; the local profile wins)
//   GetUserProfileByFBId,
//   GetUserProfileByAppleId   UserProfile (the last one), none when the backend knows none
//   GetConfigs, RemoveMyData,
//   saveUserSession           KovaResponse (the whole envelope)
//   updateUserDeviceInfo      none (void)
// Requests for the player's data carry the credential the backend issued to the player with
// the first save's answer (kept in BackendCredentials); while a first save is out they wait
// for it (CredentialGate). A write the backend refused fails with its envelope as the
// result's refusal(). Every failure (offline, no backend configured, transport error,
// unparsable answer) reaches the callback as -100. A leaderboard or configuration look-up
// whose envelope's own status is not 100 reaches it as 100 with no value: it found nothing (a
// refused account look-up fails).
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/CallBackDelegate.h"
#include "platform/contract.h"
#include "platform/http.h"
#include "platform/json.h"
#include "protocol/KovaResponse.h"
#include "protocol/LeaderBoard.h"
#include "protocol/UserProfile.h"

namespace q3d {

class KovaHttpRequest {
  public:
    // Connect and whole-request time-out, seconds (tests shorten it to reach a time-out fast).
    static constexpr double DefaultTimeoutSeconds = 20.0;
    static inline double TimeoutSeconds = DefaultTimeoutSeconds;
    // Longest stretch of an answer body written to the debug log.
    static constexpr std::size_t LoggedBodyLimit = 2048;

    // The values a request code can hand over (the table above); monostate: none yet.
    using ResultObject =
        std::variant<std::monostate, std::vector<LeaderBoard>, LeaderBoard, UserProfile, KovaResponse>;
    // How the answer reaches the caller, whatever the value's type.
    using Reply = std::function<void(int status, const ResultObject& resObj,
                                     const std::optional<KovaResponse>& refusal)>;

    template <class T>
    KovaHttpRequest(CallBackDelegate<T> callBack, int callBackType_, const std::string& APIName,
                    const std::string& APISubType, const std::optional<std::string>& data)
        : KovaHttpRequest(replyTo(std::move(callBack)), callBackType_, APIName, APISubType, data) {}
    KovaHttpRequest(EmptyCallBack /*nobody is told*/, int callBackType_, const std::string& APIName,
                    const std::string& APISubType, const std::optional<std::string>& data)
        : KovaHttpRequest(Reply(), callBackType_, APIName, APISubType, data) {}

    // The form fields a request carries, in the order they are sent.
    static HttpFields formFields(const std::string& APISubType, const std::optional<std::string>& data);
    // The answer body as the log may show it: live credentials masked, length bounded.
    static std::string loggableBody(const std::string& body);

    Reply callBackMethod;
    int callBackType = 0;
    ResultObject resObj;
    // The backend's envelope when it refused a write.
    std::optional<KovaResponse> refusal;

    // Requests that read or change the player's data: they carry the backend's credential.
    static bool carriesPlayerData(int requestCode);

  private:
    KovaHttpRequest(Reply callBackMethod_, int callBackType_, const std::string& APIName,
                    const std::string& APISubType, const std::optional<std::string>& data);

    template <class T>
    static Reply replyTo(CallBackDelegate<T> callBack) {
        if (!callBack) return {};
        return [callBack = std::move(callBack)](int status, const ResultObject& value,
                                                const std::optional<KovaResponse>& why) {
            callBack(KovaResult<T>(status, valueAs<T>(value), why));
        };
    }
    template <class T>
    static std::optional<typename KovaResult<T>::Value> valueAs(const ResultObject& value) {
        if constexpr (std::is_void_v<T>) {
            return std::nullopt;
        } else {
            const T* held = std::get_if<T>(&value);
            Q3D_ASSERT(held || std::holds_alternative<std::monostate>(value),
                       "the callback's result type is not the one its request code hands over");
            return held ? std::optional<T>(*held) : std::nullopt;
        }
    }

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
