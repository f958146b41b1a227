#pragma once
// The single data-access object: owns the connection to the player's "db.sqlite" and,
// during the upgrade, to this version's content copy. Everything runs on the main thread.
//
// First use installs both files from the packaged database when missing, creates the
// tables the game relies on and opens both connections. When the packaged file cannot be
// read the manager is not ready(): every operation fails and the executable should exit
// with code 1 (the reason is on stderr and in the log). The same holds when the player's
// profile cannot be read once the database is open and checked.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/orm.h"
#include "protocol/AppVersions.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/UserProfile.h"
#include "storage/GameLevel.h"

namespace q3d {

class DatabaseManager {
  public:
    static DatabaseManager& instance();
    // Tests: closes the instance; the next instance() constructs a new one.
    static void destroyInstance();

    bool ready() const { return ready_; }
    const std::string& setupError() const { return setupError_; }
    Database& dbConn() { return dbConn_; }

    // ---- schema and upgrade ----
    // Creates or extends FeaturesConfig, UserProfile, SqlsDef, AppVersions, GameLevel,
    // GameLevel3x and DailyRewardDef in that order; stops at the first failure (logged).
    // DailyRewardDef is created too, so a database rebuilt from anything but the packaged
    // file still holds every table the game reads.
    DbResult CreateTables();
    // The same tables on any connection (the packaged-database builder uses it); no log.
    static DbResult createGameTables(Database& db);
    int GetDatabaseVersion();
    DbResult UpdateDatabaseVersion(int user_version);
    // Once per process start: below the code's schema version, copies the content of this
    // version's database into the player's and stamps the new version. Closes the content
    // connection in every case.
    DbResult UpgradeDB();
    void AlterTables(int existingVersion);
    void CopyContent(int existingVersion);
    void CopyConfigs();
    std::vector<FeaturesConfig> GetFeaturesConfigsFromNewDb();

    // ---- wipes ----
    DbResult cleanUpDB();                     // data removal confirmed by the backend
    DbResult CleanLocalDataBaseOnFBLogout();  // social logout: back to a guest
    DbResult CleanLocalDataBaseOnFBLogin();   // login found a server profile

    // ---- profile ----
    // The single row, none when the table is empty; a read error is the result's, not "none".
    DbLookup<UserProfile> GetUserProfile();
    // Folds the pending advert counters in, stores p (never its fbAccessToken) and makes
    // the row read back the current profile. A write that fails is tried once more; if that
    // fails too, p stays the current profile in memory, hasUnsavedProfile() holds until a
    // save succeeds, and the player is told (a PlayerNotice) at the first such failure.
    DbResult SaveUserProfile(UserProfile p);
    bool hasUnsavedProfile() const { return profileUnsaved_; }
    // Adverts shown this run (the ad pacing's bnr, ints, rv) that no save has folded into the profile yet.
    static bool hasUncountedAdverts();
    // The local profile wins over the backend's echo: the stored row is written back
    // unchanged and made current; p is not stored. With an unsaved profile, memory is
    // what is local, so it is saved instead.
    DbResult UpdateUserProfile(const UserProfile& p);
    // Replaces the local profile by one received from the backend, in one transaction: on a
    // failure (logged) the local profile is still the stored one.
    DbResult SyncUserDetailAsPerCloudProfile(const UserProfile& p);

    // ---- feature configuration (cache playerState().fc) ----
    // A copy of the cached row of that type (loading the cache when empty), or none.
    std::optional<FeaturesConfig> GetFeaturesConfig(int type);
    // Insert-or-replace by type, then reload the whole cache.
    DbResult SaveFeaturesConfig(const FeaturesConfig& row);
    // The row with the newest updatedAt not more than a day ahead of the local clock.
    std::optional<FeaturesConfig> GetFeaturesConfigMaxTs();
    // Reloads playerState().fc with the rows the running version may see.
    void loadFeaturesConfigCache();

    // ---- version notes and levels ----
    // Content lookups: a read error is logged where it happens and reads as none.
    std::optional<AppVersions> GetAppVersionByVer(const std::string& ver);
    // The newest update target above thisAppVer. Versions are compared as text without
    // their dots, so "99" counts as newer than "100".
    std::optional<AppVersions> GetNewAppVersion(const std::string& thisAppVer);

    // Levels: the table by gameSettings().gamePlayMode, 800 triple, else pair.
    std::optional<GameLevel> GetGameLevelByLevelNo(int levelNo);
    // The highest levelNo of that table; 0 when it has none or cannot be read.
    int GetLastLevelNo();
    // Kinds unlocked by levels before the current one (levelRun().gameLevel), in level order.
    std::vector<int> GetUnlockObjects();
    int GetLastUnlockObject();  // -1 when none
    std::vector<GameLevel> GetGameLevels();
    DbResult updateGameLevels(const std::vector<GameLevel>& levels);
    DbResult insertGameLevels3x(const std::vector<GameLevel3x>& levels);
    std::vector<int> GetUnlockObjects(int levelNo);  // pair table, ordered by kind
    std::optional<std::string> getNextNthLevelIds(int levelNo);

    ~DatabaseManager();

  private:
    DatabaseManager();
    // The row as it is stored: pending advert counters folded in, no credential.
    static UserProfile prepareForDisk(UserProfile p);
    void saved();
    bool installFromPackage(const std::filesystem::path& path, const std::string& logPrefix);
    // Opens the player's database; a damaged one (not a database, or pages that fail the
    // quick check) is replaced by a fresh copy holding what could be read of it, and the
    // player is told what was kept.
    bool openPlayerDatabase(const std::filesystem::path& path);
    // Why the file cannot serve as the player's database (dbConn_ is then open or closed);
    // empty when it is sound, with dbConn_ open on it.
    std::string damageOf(const std::filesystem::path& path);
    const std::string& packagedBytes();
    std::string levelTable() const;

    Database dbConn_;
    Database newDBConn_;
    bool ready_ = false;
    bool profileUnsaved_ = false;
    std::string setupError_;
    std::optional<std::string> packaged_;  // the packaged file, read once when needed
};

}  // namespace q3d
