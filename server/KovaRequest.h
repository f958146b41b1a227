#pragma once
// One backend request as the managers see it: the form checked field by field, what its
// credential and login prove (set by the backend) and the moment it arrived.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/datetime.h"
#include "platform/json.h"
#include "protocol/FormCodec.h"

namespace kova {

struct KovaRequest {
    // Longest accepted text of any form field but "data" (the body limit bounds "data").
    static constexpr std::size_t MaxFieldBytes = 4096;
    static constexpr std::size_t MaxIdBytes = 128;

    std::string path;    // the manager path, without its leading "/"
    int code = 0;        // from "apiSubType"
    std::string data;    // the JSON text sent, maybe empty
    std::string userId;  // "" when the game sent "NA" (no profile yet)
    std::string firstName;
    std::string country;
    std::string pushDeviceToken;
    int appVersion = 0;
    std::string os;
    std::string loginType;
    std::string emailId;
    std::string facebookId;
    std::string fbAccessToken;
    std::string appId;
    std::string credential;
    std::string requestId;
    std::string appleIdentityToken;

    // The Facebook id the token proves, only when it is the id the request names.
    std::optional<std::string> provenFacebookId;
    // The Apple user id an identity token proves, only when it is the id the request names
    // ("emailId" of an "APPLE" login).
    std::optional<std::string> provenAppleId;
    // The credential sent is one issued to userId.
    bool authenticated = false;
    std::string clientAddress;
    std::string host;   // the Host header, for the addresses this server hands out
    q3d::DateTime now;  // UTC

    // The "data" text as JSON; nullopt when it is empty or not JSON.
    std::optional<q3d::Json> dataJson() const;

    // Checks the fields. An error text for a form that cannot be served.
    static std::variant<KovaRequest, std::string> fromForm(const std::string& path,
                                                           const q3d::FormCodec::Fields& form,
                                                           q3d::DateTime now);
};

}  // namespace kova
