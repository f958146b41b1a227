#pragma once
// The values a player profile may hold, for the game reading an account from the backend and
// for the backend storing what a game sends: one rule on both sides of the wire.
//
//   if (const std::string why = profileBoundsError(account, lastLevelOfMode + 1); !why.empty()) ...
#include <cstddef>
#include <string>

#include "protocol/UserProfile.h"

namespace q3d {

struct ProfileBounds {
    static constexpr int minLevel = 1;
    // The highest curLevel any game can send; a game narrows it to one past its mode's last level.
    static constexpr int maxLevel = 100000;
    static constexpr int maxLives = 5;
    // Stars, boosters, currency, advert counters and daily rewards availed: far above what
    // years of play earn, far below where sums overflow.
    static constexpr int maxCount = 10'000'000;
    // hideMe and adConsent: 100 on, -100 off (0 in profiles made before the choice existed).
    static constexpr int minFlag = -100;
    static constexpr int maxFlag = 100;
    static constexpr std::size_t maxTextBytes = 256;
    // pushDeviceToken and fbAccessToken.
    static constexpr std::size_t maxTokenBytes = 4096;
};

// Why p does not fit the bounds, naming the first field that does not ("curLevel 0 is not
// within 1..101"); "" when every field fits. maxLevel: the highest curLevel allowed.
std::string profileBoundsError(const UserProfile& p, int maxLevel = ProfileBounds::maxLevel);

}  // namespace q3d
