/*
 * Overwrites every field of a profile, inherited ones included, with a new guest's starting
 * values, so anything the record held, its user id too, is lost.
 */
#include "protocol/UserProfile.h"

#include "platform/datetime.h"
#include "protocol/Guid.h"
#include "protocol/LoginTypes.h"

namespace q3d {

void UserProfile::populateDefaultValues(const std::string& os, int numericAppVersion,
                                        const std::string& deviceId) {
    userId = newGuid();
    emailId = "NA";
    // Whole seconds since the Unix epoch. Guests made in the same second share this name, and
    // userId is what tells them apart.
    firstName = "Guest " + std::to_string((DateTime::utcNow().ticks() - UnixEpochTicks) / TicksPerSecond);
    country = "UnKnown";
    facebookId.clear();
    currentOS = os;
    deviceUID = deviceId;
    appVersion = numericAppVersion;
    pushDeviceToken.clear();
    fbAccessToken.clear();
    drCount = 0;
    drId = 20010101;
    drDt = "2001-01-01 00:00:00";
    timeFreeze = 1;
    timeExt = 1;
    hints = 3;
    magnets = 1;
    lives = 5;
    stars = 0;
    loginType = LoginTypes::Non;
    curLevel = 1;
    hideMe = -100;
    adConsent = 100;
    currency = 0;
    bnr = 0;
    ints = 0;
    rv = 0;
}

}  // namespace q3d
