#pragma once
// Program-wide status codes, storage constants and the backend's request codes.
#include <string>

namespace q3d {

struct Constants {
    static constexpr int Success = 100;
    static constexpr int Failure = -100;
    static constexpr int INFO = 200;
    static constexpr int VideoPlayStarts = 300;
    static constexpr int VideoClosedBeforePlay = 400;
    static constexpr int FBRewardReceived = 100;

    static constexpr const char* DatabaseName = "db.sqlite";
    // Schema version of the code; a player's database stamped below it is upgraded.
    static constexpr int DatabaseVersion = 5;

    // Backend request codes. The form's "apiSubType" carries the constant's own name, never
    // the number (see requestName).
    static constexpr int GetLeaderBoard = 1058;
    static constexpr int GetOwnLeaderBoard = 1059;
    static constexpr int SaveUserProfile = 1061;
    static constexpr int GetUserProfileByFBId = 1062;
    static constexpr int GetConfigs = 1063;
    static constexpr int updateUserDeviceInfo = 1071;
    static constexpr int RemoveMyData = 1081;
    static constexpr int GetUserProfileByAppleId = 1100;
    static constexpr int saveUserSession = 3000;

    // The name of a request code ("GetConfigs" for 1063); "" for an unknown code.
    static const char* requestName(int code);

    // The backend's base address from the deployment configuration ("kovaApiServerUrl"),
    // ending in "/"; "" when none is configured.
    static std::string KovaAPIServerURL();
    // The refresh watermark sent while the database has no configuration rows.
    static constexpr const char* DefaultDateTime = "2001-01-01 00:00:00";
    static constexpr const char* appId = "quillo";
};

}  // namespace q3d
