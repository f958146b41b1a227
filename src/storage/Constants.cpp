#include "storage/Constants.h"

#include "platform/config.h"

namespace q3d {

const char* Constants::requestName(int code) {
    switch (code) {
        case GetLeaderBoard:
            return "GetLeaderBoard";
        case GetOwnLeaderBoard:
            return "GetOwnLeaderBoard";
        case SaveUserProfile:
            return "SaveUserProfile";
        case GetUserProfileByFBId:
            return "GetUserProfileByFBId";
        case GetConfigs:
            return "GetConfigs";
        case updateUserDeviceInfo:
            return "updateUserDeviceInfo";
        case RemoveMyData:
            return "RemoveMyData";
        case GetUserProfileByAppleId:
            return "GetUserProfileByAppleId";
        case saveUserSession:
            return "saveUserSession";
        default:
            return "";
    }
}

std::string Constants::KovaAPIServerURL() {
    std::string url = config().kovaApiServerUrl;
    // The manager name is appended, so a configured address without its final "/" still works.
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

}  // namespace q3d
