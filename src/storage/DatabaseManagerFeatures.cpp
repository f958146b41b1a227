// Feature configuration storage of DatabaseManager and its cache playerState().fc.
#include "storage/DatabaseManager.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionState.h"

namespace q3d {

void DatabaseManager::loadFeaturesConfigCache() {
    // Rows meant for newer versions stay stored but invisible to this one.
    writePlayerState().fc =
        dbConn_.query<FeaturesConfig>("SELECT * FROM FeaturesConfig where  ? >=minVersion",
                                      {std::int64_t{sessionState().AppVersionNumeric}});
}

std::optional<FeaturesConfig> DatabaseManager::GetFeaturesConfig(int type) {
    if (playerState().fc.empty()) loadFeaturesConfigCache();
    for (const FeaturesConfig& row : playerState().fc) {
        if (row.type == type) return row;
    }
    return std::nullopt;
}

DbResult DatabaseManager::SaveFeaturesConfig(const FeaturesConfig& row) {
    DbResult r = dbConn_.insertOrReplace(row);
    loadFeaturesConfigCache();
    return r;
}

std::optional<FeaturesConfig> DatabaseManager::GetFeaturesConfigMaxTs() {
    // Rows stamped more than a day ahead of the local clock do not move the cursor.
    return dbConn_
        .queryFirst<FeaturesConfig>(
            "SELECT * FROM FeaturesConfig where updatedAt <= ? order by updatedAt desc limit 1",
            {DateTime::now().addDays(1).toString()})
        .row;
}

}  // namespace q3d
