// Profile storage of DatabaseManager.
#include "platform/log.h"
#include "storage/DatabaseManager.h"
#include "storage/Globals.h"

namespace q3d {

std::optional<UserProfile> DatabaseManager::GetUserProfile() {
    // The table holds at most one row; it is read as the first row, never by key.
    return dbConn_.queryFirst<UserProfile>("SELECT * FROM UserProfile");
}

DbResult DatabaseManager::SaveUserProfile(UserProfile p) {
    Globals& g = globals();
    p.bnr += g.bnr;
    p.ints += g.ints;
    p.rv += g.rv;
    g.bnr = g.ints = g.rv = 0;
    if (p.drDt.empty()) {
        p.drCount = 0;
        p.drId = 20010101;
        p.drDt = "2001-01-01 00:00:00";
    }
    p.fbAccessToken.clear();  // a credential never reaches the disk
    if (auto r = dbConn_.insertOrReplace(p); !r) return r;
    if (auto stored = GetUserProfile()) g.userProfile = *stored;
    return DbResult::success();
}

DbResult DatabaseManager::UpdateUserProfile(const UserProfile&) {
    auto stored = GetUserProfile();
    if (!stored) return DbResult::success();
    if (auto r = dbConn_.insertOrReplace(*stored); !r) return r;
    globals().userProfile = *stored;
    return DbResult::success();
}

void DatabaseManager::SyncUserDetailAsPerCloudProfile(const UserProfile& p) {
    DbResult r = dbConn_.deleteAll<UserProfile>();
    if (r) r = SaveUserProfile(p);
    if (!r) {
        log::error(r.error + "\n");
        return;
    }
    log::debug("Sync User details: tables deleted: Setting levels to default");
}

}  // namespace q3d
