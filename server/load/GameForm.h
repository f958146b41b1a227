#pragma once
// The form the game sends with every request: the data, the request name and the login
// fields of a guest, or of a Facebook player when facebookId is given, and the player's
// credential once the backend has issued one.
#include <string>

#include "platform/http.h"

namespace kova::load {

q3d::HttpFields gameForm(const std::string& apiSubType, const std::string& data, const std::string& userId,
                         const std::string& facebookId = "", const std::string& token = "",
                         const std::string& credential = "");

// The same form as sent by a player signed in with Apple: "loginType" "APPLE", the Apple user
// id as "emailId", and the identity token of the sign-in when one is given.
q3d::HttpFields withAppleLogin(q3d::HttpFields form, const std::string& appleId,
                               const std::string& identityToken);

}  // namespace kova::load
