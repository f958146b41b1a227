/*
 * Keeps one table tying each request code to its wire name and manager path, and answers look-ups
 * in both directions by scanning it from the front. Look-ups by code share one helper, whose null
 * result becomes an empty string, while an unknown name gives nullopt.
 */
#include "protocol/KovaProtocol.h"

#include <array>

namespace q3d {

namespace {

struct Entry {
    int code;
    const char* name;
    const char* manager;
};

// The size is written out: a tenth entry does not compile until it is raised, and removing one
// without lowering it leaves an entry with a null name for requestCode to compare.
constexpr std::array<Entry, 9> entries{{
    {KovaProtocol::GetLeaderBoard, "GetLeaderBoard", KovaProtocol::leaderBoardMgr},
    {KovaProtocol::GetOwnLeaderBoard, "GetOwnLeaderBoard", KovaProtocol::leaderBoardMgr},
    {KovaProtocol::SaveUserProfile, "SaveUserProfile", KovaProtocol::userProfileMgr},
    {KovaProtocol::GetUserProfileByFBId, "GetUserProfileByFBId", KovaProtocol::userProfileMgr},
    {KovaProtocol::GetConfigs, "GetConfigs", KovaProtocol::configMgr},
    {KovaProtocol::updateUserDeviceInfo, "updateUserDeviceInfo", KovaProtocol::analyticsMgr},
    {KovaProtocol::RemoveMyData, "RemoveMyData", KovaProtocol::userProfileMgr},
    {KovaProtocol::GetUserProfileByAppleId, "GetUserProfileByAppleId", KovaProtocol::userProfileMgr},
    {KovaProtocol::saveUserSession, "saveUserSession", KovaProtocol::analyticsMgr},
}};

const Entry* byCode(int code) {
    for (const Entry& e : entries) {
        if (e.code == code) return &e;
    }
    return nullptr;
}

}  // namespace

const char* KovaProtocol::requestName(int code) {
    const Entry* e = byCode(code);
    return e ? e->name : "";
}

std::optional<int> KovaProtocol::requestCode(std::string_view name) {
    for (const Entry& e : entries) {
        if (name == e.name) return e.code;
    }
    return std::nullopt;
}

const char* KovaProtocol::managerOf(int code) {
    const Entry* e = byCode(code);
    return e ? e->manager : "";
}

// Kept apart from the table, so a new read-only request must be added here too or it counts as a
// change.
bool KovaProtocol::isLookUp(int code) {
    return code == GetLeaderBoard || code == GetOwnLeaderBoard || code == GetUserProfileByFBId ||
           code == GetUserProfileByAppleId || code == GetConfigs;
}

}  // namespace q3d
