/*
 * Pins the request table: code to name, code to manager and name back to code must agree for the
 * listed requests, while a miss gives an empty string for a code and an empty optional for a name.
 */
#include <gtest/gtest.h>

#include "protocol/KovaProtocol.h"

namespace q3d::test {
namespace {

TEST(KovaProtocolTest, EveryRequestCodeHasItsNameAndManagerBothWays) {
    struct Case {
        int code;
        const char* name;
        const char* manager;
    };
    const Case cases[] = {
        {1058, "GetLeaderBoard", "leaderBoardMgr"},  {1059, "GetOwnLeaderBoard", "leaderBoardMgr"},
        {1061, "SaveUserProfile", "userProfileMgr"}, {1062, "GetUserProfileByFBId", "userProfileMgr"},
        {1063, "GetConfigs", "configMgr"},           {1071, "updateUserDeviceInfo", "analyticsMgr"},
        {1081, "RemoveMyData", "userProfileMgr"},    {1100, "GetUserProfileByAppleId", "userProfileMgr"},
        {3000, "saveUserSession", "analyticsMgr"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(KovaProtocol::requestName(c.code), c.name);
        EXPECT_STREQ(KovaProtocol::managerOf(c.code), c.manager) << c.name;
        EXPECT_EQ(KovaProtocol::requestCode(c.name), c.code);
    }
}

TEST(KovaProtocolTest, UnknownCodesAndMisspeltNamesAreNotRequests) {
    // 1060 lies between the known 1059 and 1061, so a range check in place of an exact look-up
    // would fail here.
    EXPECT_STREQ(KovaProtocol::requestName(1060), "");
    EXPECT_STREQ(KovaProtocol::managerOf(0), "");
    // Names must match whole and in case: a trailing space or an extra letter finds nothing.
    for (const char* name : {"", "getconfigs", "GetConfigs ", "1063", "SaveUserProfileX"})
        EXPECT_FALSE(KovaProtocol::requestCode(name).has_value()) << '"' << name << '"';
}

}  // namespace
}  // namespace q3d::test
