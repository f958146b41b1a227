#pragma once
// Program-wide status codes and storage constants; the backend's request codes come with
// the protocol (KovaProtocol).
#include <string>

#include "protocol/KovaProtocol.h"

namespace q3d {

struct Constants : KovaProtocol {
    static constexpr int INFO = 200;
    static constexpr int VideoPlayStarts = 300;
    static constexpr int VideoClosedBeforePlay = 400;
    static constexpr int FBRewardReceived = 100;

    static constexpr const char* DatabaseName = "db.sqlite";
    // Schema version of the code; a player's database stamped below it is upgraded.
    static constexpr int DatabaseVersion = 6;

    // The backend's base address from the deployment configuration ("kovaApiServerUrl"),
    // ending in "/"; "" when none is configured.
    static std::string KovaAPIServerURL();
};

}  // namespace q3d
