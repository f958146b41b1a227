#pragma once
// Identity part of the player's profile.
#include <string>

#include "platform/fields.h"

namespace q3d {

struct BaseProfile {
    std::string userId;  // primary key of the UserProfile table
    std::string emailId;
    std::string firstName;
    std::string country;
    std::string facebookId;
    std::string currentOS;
    std::string deviceUID;
    int appVersion = 0;
    std::string pushDeviceToken;
    // A credential: sent to the backend from the active login, never stored (the column is
    // always written empty).
    std::string fbAccessToken;
    int drCount = 0;
    int drId = 0;
    std::string drDt;  // "yyyy-MM-dd HH:mm:ss"
    Q3D_FIELDS(BaseProfile, userId, emailId, firstName, country, facebookId, currentOS, deviceUID, appVersion,
               pushDeviceToken, fbAccessToken, drCount, drId, drDt)
};

}  // namespace q3d
