/*
 * Gives a profile the starting values of a new guest, including a freshly generated random user
 * id.
 */
#include "protocol/UserProfile.h"

#include <random>

#include "platform/datetime.h"
#include "protocol/LoginTypes.h"

namespace q3d {

namespace {

// A random (version 4) GUID in its 36-character hyphenated lowercase form.
std::string newGuid() {
    std::random_device seed;
    // Two 32-bit draws are joined into one 64-bit seed.
    std::mt19937_64 gen((std::uint64_t{seed()} << 32) ^ seed());
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int v = nibble(gen);
        if (i == 12) v = 4;            // version
        // Keeps the two low bits and sets the top one, so the digit is 8, 9, a or b: 14 becomes 8
        // | 2 = 10, "a".
        if (i == 16) v = 8 | (v & 3);  // variant
        out += hex[v];
    }
    return out;
}

}  // namespace

void UserProfile::populateDefaultValues(const std::string& os, int numericAppVersion,
                                        const std::string& deviceId) {
    // Each call makes a new id, so calling this on an existing record replaces its identity.
    userId = newGuid();
    emailId = "NA";
    firstName = "Guest " + std::to_string((DateTime::utcNow().ticks() - UnixEpochTicks) / TicksPerSecond);
    country = "UnKnown";
    facebookId.clear();
    currentOS = os;
    deviceUID = deviceId;
    appVersion = numericAppVersion;
    pushDeviceToken.clear();
    fbAccessToken.clear();
    drCount = 0;
    // The same day as drDt below, written as a number.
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
