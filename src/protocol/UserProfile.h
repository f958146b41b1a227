#pragma once
// The player's progress and inventory: the single row of table UserProfile, mirrored in
// playerState().userProfile and sent to the backend as JSON. The backend keeps one per userId.
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "protocol/BaseProfile.h"

namespace q3d {

struct UserProfile : BaseProfile {
    int timeFreeze = 0;
    int timeExt = 0;
    int hints = 0;
    int magnets = 0;
    int lives = 0;
    int stars = 0;
    std::string loginType;
    int curLevel = 0;
    int hideMe = 0;
    int adConsent = 0;
    int currency = 0;
    int bnr = 0;
    int ints = 0;
    int rv = 0;

    // Fills a new record with a new guest's values (fresh user id, "Guest <unix time>") made
    // on this platform, application version and device.
    void populateDefaultValues(const std::string& os, int numericAppVersion, const std::string& deviceId);

    static constexpr std::string_view tableName = "UserProfile";
    static constexpr std::string_view primaryKey = "userId";
    Q3D_FIELDS_EXTEND(UserProfile, BaseProfile, timeFreeze, timeExt, hints, magnets, lives, stars, loginType,
                      curLevel, hideMe, adConsent, currency, bnr, ints, rv)
};

}  // namespace q3d
