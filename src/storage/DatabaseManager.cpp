#include "storage/DatabaseManager.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/process_reset.h"
#include "storage/Constants.h"
#include "storage/DailyRewardDef.h"
#include "storage/DatabaseRecovery.h"
#include "storage/DatabaseVersion.h"
#include "storage/SessionState.h"
#include "storage/SqlsDef.h"

namespace q3d {

const ProcessResetJoin joinedDatabase(ResetLayer::Storage, "DatabaseManager",
                                      [] { DatabaseManager::destroyInstance(); });

namespace {

std::unique_ptr<DatabaseManager> instance_;

// Writes through a temporary file and a rename, so an interrupted first run never leaves
// a half-written database behind.
bool writeWhole(const std::filesystem::path& path, const std::string& bytes) {
    const auto tmp = std::filesystem::path(path.string() + ".tmp");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// Moves an unusable database aside (kept for inspection) under the first free name, and
// says where; empty when it could only be deleted.
std::filesystem::path moveAside(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        auto aside = std::filesystem::path(path.string() + ".corrupt-" + std::to_string(n));
        if (std::filesystem::exists(aside)) continue;
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (!ec) return aside;
        std::filesystem::remove(path, ec);
        return {};
    }
}

}  // namespace

DatabaseManager& DatabaseManager::instance() {
    if (!instance_) instance_.reset(new DatabaseManager());
    return *instance_;
}

void DatabaseManager::destroyInstance() { instance_.reset(); }

DatabaseManager::~DatabaseManager() = default;

DatabaseManager::DatabaseManager() {
    const std::string versionFile = sessionState().AppVersion + ".sqlite";
    const auto dataPath = device().persistentDataPath();
    if (dataPath.empty()) {
        setupError_ = "FATAL: no data folder is set up for the database";
        log::system(setupError_);
        return;
    }
    const auto dbPath = std::filesystem::path(dataPath.string() + "/" + Constants::DatabaseName);
    const auto versionPath = std::filesystem::path(dataPath.string() + "/" + versionFile);
    // The version copy holds content only: one that is no database is simply installed again.
    if (std::error_code ec; !hasDatabaseHeader(versionPath)) std::filesystem::remove(versionPath, ec);

    if (!installFromPackage(dbPath, "File Path: ") || !installFromPackage(versionPath, "New File Path: "))
        return;
    if (!openPlayerDatabase(dbPath)) return;
    // A table that cannot be made or extended (logged) leaves the game on what the file
    // holds; the profile read below decides whether it can start.
    if (auto made = CreateTables(); !made) log::system("Database set-up goes on without every table");
    // A game that cannot read its player would start one at level 0 and then save over the
    // real one: it does not start at all.
    if (auto read = GetUserProfile().result; !read) {
        setupError_ = "FATAL: the saved game in " + dbPath.string() + " cannot be read: " + read.error;
        log::system(setupError_);
        return;
    }
    if (auto r = newDBConn_.open(versionPath); !r) {
        // Without the content copy the upgrade has nothing to copy from; the player's own
        // database still works.
        log::error("Could not open " + versionPath.string() + ": " + r.error);
    }
    ready_ = true;
}

const std::string& DatabaseManager::packagedBytes() {
    if (!packaged_) {
        const auto path = device().assetsPath() / Constants::DatabaseName;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        packaged_ = (in && !bytes.str().empty()) ? bytes.str() : std::string();
        if (packaged_->empty()) {
            setupError_ = "FATAL: the packaged database " + path.string() + " is missing or unreadable";
        }
    }
    return *packaged_;
}

bool DatabaseManager::installFromPackage(const std::filesystem::path& path, const std::string& logPrefix) {
    log::debug(logPrefix + path.string());
    if (std::filesystem::exists(path)) return true;
    log::debug("Database not in Persistent path");
    const std::string& bytes = packagedBytes();
    if (bytes.empty()) {
        log::system(setupError_);
        return false;
    }
    if (!writeWhole(path, bytes)) {
        setupError_ = "FATAL: could not write " + path.string();
        log::system(setupError_);
        return false;
    }
    log::debug("Database written");
    return true;
}

std::string DatabaseManager::damageOf(const std::filesystem::path& path) {
    if (!hasDatabaseHeader(path)) return "it is empty or its header is damaged";
    if (auto r = dbConn_.open(path); !r) return r.error;
    // Opening reads the schema only; damage inside the tables' pages shows here.
    if (auto r = dbConn_.quickCheck(); !r) return r.error;
    return {};
}

bool DatabaseManager::openPlayerDatabase(const std::filesystem::path& path) {
    const std::string damage = damageOf(path);
    if (damage.empty()) return true;
    dbConn_.close();
    // What can still be read goes into a fresh copy of the packaged database; the damaged
    // file is set aside for inspection. The preference store is untouched.
    log::system("The database " + path.string() + " is damaged (" + damage +
                "); what can be read is kept in a fresh copy of the packaged database");
    const Salvage kept = salvageFrom(path);
    const auto aside = moveAside(path);
    if (!installFromPackage(path, "File Path: ")) return false;
    if (auto r = dbConn_.open(path); !r) {
        setupError_ = "FATAL: could not open " + path.string() + ": " + r.error;
        log::system(setupError_);
        return false;
    }
    DbResult r = createGameTables(dbConn_);
    if (r) r = restoreInto(dbConn_, kept);
    if (!r) log::error("The rows read from the damaged database could not be restored: " + r.error);
    postPlayerNotice(recoveryNotice(kept, aside));
    return true;
}

DbResult DatabaseManager::createGameTables(Database& db) {
    DbResult r = db.createTable<FeaturesConfig>();
    if (r) r = db.createTable<UserProfile>();
    if (r) r = db.createTable<SqlsDef>();
    if (r) r = db.createTable<AppVersions>();
    if (r) r = db.createTable<GameLevel>();
    if (r) r = db.createTable<GameLevel3x>();
    if (r) r = db.createTable<DailyRewardDef>();
    return r;
}

DbResult DatabaseManager::CreateTables() {
    DbResult r = createGameTables(dbConn_);
    if (!r) log::error("ERROR : BaseDbManager, createTables() =" + r.error);
    return r;
}

int DatabaseManager::GetDatabaseVersion() {
    auto rows = dbConn_.query<DatabaseVersion>("PRAGMA user_version");
    return rows.empty() ? 0 : rows.front().user_version;
}

DbResult DatabaseManager::UpdateDatabaseVersion(int user_version) {
    return dbConn_.setUserVersion(user_version);
}

DbResult DatabaseManager::UpgradeDB() {
    if (!ready_) return DbResult::failure(setupError_);
    const int existing = GetDatabaseVersion();
    const int current = Constants::DatabaseVersion;
    log::debug("ExistingDatabaseVersion:" + std::to_string(existing) +
               ", NewDatabaseVersion:" + std::to_string(current));
    DbResult r;
    if (existing < current) {
        AlterTables(existing);
        CopyContent(existing);
        CopyConfigs();
        r = UpdateDatabaseVersion(current);
    }
    newDBConn_.close();
    return r;
}

void DatabaseManager::AlterTables(int) { log::debug("Alter Tables called, upgrade db for new version"); }

namespace {

// Replaces a level table with the content copy's rows in one transaction, so a process
// killed half way leaves the old table (and the old version stamp) for the next start.
template <class T>
DbResult replaceTable(Database& db, const std::vector<T>& rows, bool dropFirst) {
    return db.transaction([&] {
        DbResult r = dropFirst ? db.dropTable<T>() : DbResult::success();
        if (r) r = db.createTable<T>();
        if (r) r = db.insertAll(rows);
        return r;
    });
}

template <class T>
DbResult copyLevels(Database& from, Database& to, bool dropFirst) {
    std::vector<T> rows;
    const std::string sql = "SELECT * FROM " + std::string(T::tableName) + " order by levelNo";
    if (auto r = from.query(rows, sql); !r) return r;
    if (rows.empty()) return DbResult::success();
    return replaceTable(to, rows, dropFirst);
}

}  // namespace

void DatabaseManager::CopyContent(int existingVersion) {
    auto guarded = [](const DbResult& r) {
        if (!r) log::error("Copy Content Issue: " + r.error);
    };
    if (existingVersion < 2) guarded(copyLevels<GameLevel>(newDBConn_, dbConn_, true));
    if (existingVersion < 3) guarded(copyLevels<GameLevel3x>(newDBConn_, dbConn_, false));
    if (existingVersion < 4) {
        guarded([&] {
            DbResult r = copyLevels<GameLevel3x>(newDBConn_, dbConn_, true);
            return r ? copyLevels<GameLevel>(newDBConn_, dbConn_, true) : r;
        }());
    }
    if (existingVersion < 5) guarded(copyLevels<GameLevel3x>(newDBConn_, dbConn_, true));
    // Version 6 brought the levels' new difficulty curve to both modes.
    if (existingVersion < 6) {
        guarded([&] {
            DbResult r = copyLevels<GameLevel3x>(newDBConn_, dbConn_, true);
            return r ? copyLevels<GameLevel>(newDBConn_, dbConn_, true) : r;
        }());
    }
}

std::vector<FeaturesConfig> DatabaseManager::GetFeaturesConfigsFromNewDb() {
    return newDBConn_.query<FeaturesConfig>("SELECT * FROM FeaturesConfig order by type");
}

void DatabaseManager::CopyConfigs() {
    log::debug("Copy Configs called ");
    log::debug("Getting New Configs from new db");
    const auto rows = GetFeaturesConfigsFromNewDb();
    if (rows.empty()) return;
    // Deletion and insertion commit together: a failed insertion keeps the old rows.
    const DbResult r = dbConn_.transaction([&] {
        log::debug("Start deleting old configs");
        DbResult step = dbConn_.deleteAll<FeaturesConfig>();
        if (!step) return step;
        log::debug("Old configs Deletion done ");
        log::debug("Start Copying new configs");
        step = dbConn_.insertAll(rows);
        if (step) log::debug("Copying new configs done ");
        return step;
    });
    if (!r) log::error(r.error);
}

}  // namespace q3d
