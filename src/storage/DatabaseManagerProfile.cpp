// Profile storage of DatabaseManager.
#include "platform/log.h"
#include "storage/AdPacingWrite.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerNotices.h"
#include "storage/PlayerStateWrite.h"

namespace q3d {

namespace {

std::string saveFailureText(const DbResult& r) {
    std::string reason;
    switch (r.fault) {
        case DbFault::DiskFull:
            reason = "the disk is full";
            break;
        case DbFault::ReadOnly:
            reason = "the game's files cannot be written";
            break;
        case DbFault::Damaged:
            reason = "the saved game is damaged";
            break;
        case DbFault::None:
        case DbFault::Other:
            reason = r.error;
            break;
    }
    return "Progress could not be saved: " + reason +
           ". It is kept while the game runs and saved at the next chance.";
}

}  // namespace

DbLookup<UserProfile> DatabaseManager::GetUserProfile() {
    // The table holds at most one row; it is read as the first row, never by key.
    return dbConn_.queryFirst<UserProfile>("SELECT * FROM UserProfile");
}

UserProfile DatabaseManager::prepareForDisk(UserProfile p) {
    p.bnr += adPacing().bnr;
    p.ints += adPacing().ints;
    p.rv += adPacing().rv;
    if (p.drDt.empty()) {
        p.drCount = 0;
        p.drId = 20010101;
        p.drDt = "2001-01-01 00:00:00";
    }
    p.fbAccessToken.clear();  // a credential never reaches the disk
    return p;
}

bool DatabaseManager::hasUncountedAdverts() {
    return adPacing().bnr != 0 || adPacing().ints != 0 || adPacing().rv != 0;
}

void DatabaseManager::saved() {
    writeAdPacing().bnr = writeAdPacing().ints = writeAdPacing().rv = 0;
    profileUnsaved_ = false;
}

DbResult DatabaseManager::SaveUserProfile(UserProfile p) {
    p = prepareForDisk(std::move(p));
    writeAdPacing().bnr = writeAdPacing().ints = writeAdPacing().rv = 0;
    DbResult r = dbConn_.insertOrReplace(p);
    if (!r) {
        log::error("Saving the profile failed, trying once more: " + r.error);
        r = dbConn_.insertOrReplace(p);
    }
    if (!r) {
        log::error("The profile is not saved: " + r.error);
        // Memory keeps what the disk refused, so nothing of it is lost while the game runs;
        // the player hears of it once per run of failures, not at every save.
        if (!profileUnsaved_) postPlayerNotice({"Oops", saveFailureText(r)});
        profileUnsaved_ = true;
        writePlayerState().userProfile = std::move(p);
        return r;
    }
    saved();
    auto stored = GetUserProfile().row;
    writePlayerState().userProfile = stored ? std::move(*stored) : std::move(p);
    return DbResult::success();
}

DbResult DatabaseManager::UpdateUserProfile(const UserProfile&) {
    // While the stored row is behind memory, the row read back would undo unsaved progress.
    if (profileUnsaved_) return SaveUserProfile(playerState().userProfile);
    auto [read, stored] = GetUserProfile();
    if (!read) return read;
    if (!stored) return DbResult::success();
    if (auto r = dbConn_.insertOrReplace(*stored); !r) return r;
    writePlayerState().userProfile = *stored;
    return DbResult::success();
}

DbResult DatabaseManager::SyncUserDetailAsPerCloudProfile(const UserProfile& p) {
    const UserProfile row = prepareForDisk(p);
    // One transaction: a refused write must not leave the device without a profile.
    DbResult r = dbConn_.transaction([&] {
        DbResult step = dbConn_.deleteAll<UserProfile>();
        return step ? dbConn_.insertOrReplace(row) : step;
    });
    if (!r) {
        log::error("The backend's profile was not taken over: " + r.error + "\n");
        return r;
    }
    saved();
    if (auto stored = GetUserProfile().row)
        writePlayerState().userProfile = std::move(*stored);
    else
        writePlayerState().userProfile = row;
    log::debug("Sync User details: tables deleted: Setting levels to default");
    return r;
}

}  // namespace q3d
