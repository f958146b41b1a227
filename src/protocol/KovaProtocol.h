#pragma once
// What the game and its backend agree on: status values, request codes with the manager
// that answers each, and the fixed texts every request carries.
#include <optional>
#include <string_view>

namespace q3d {

struct KovaProtocol {
    static constexpr int Success = 100;
    static constexpr int Failure = -100;

    // Request codes. The form's "apiSubType" carries the constant's own name, never the
    // number (see requestName).
    static constexpr int GetLeaderBoard = 1058;
    static constexpr int GetOwnLeaderBoard = 1059;
    static constexpr int SaveUserProfile = 1061;
    static constexpr int GetUserProfileByFBId = 1062;
    static constexpr int GetConfigs = 1063;
    static constexpr int updateUserDeviceInfo = 1071;
    static constexpr int RemoveMyData = 1081;
    static constexpr int GetUserProfileByAppleId = 1100;
    static constexpr int saveUserSession = 3000;

    // The errorCode of a refusal for a player who deleted their data or was banned: the game
    // that hears it wipes its data and blocks, as after its own deletion.
    static constexpr int ClosedPlayer = 410;

    // Manager paths, appended to the backend's base address.
    static constexpr const char* userProfileMgr = "userProfileMgr";
    static constexpr const char* configMgr = "configMgr";
    static constexpr const char* leaderBoardMgr = "leaderBoardMgr";
    static constexpr const char* analyticsMgr = "analyticsMgr";

    // The name of a request code ("GetConfigs" for 1063); "" for an unknown code.
    static const char* requestName(int code);
    // The code a name stands for (exact spelling); nullopt for an unknown name.
    static std::optional<int> requestCode(std::string_view name);
    // The manager path that answers a code; "" for an unknown code.
    static const char* managerOf(int code);
    // A request that only reads (leaderboards, accounts, configuration), as opposed to one
    // that changes what the backend holds (profile, device, session, data removal).
    static bool isLookUp(int code);

    // The refresh watermark sent while the game has no configuration rows; also "never".
    static constexpr const char* DefaultDateTime = "2001-01-01 00:00:00";
    static constexpr const char* appId = "quillo";
};

}  // namespace q3d
