/*
 * Reads and writes the daily-reward rows through the shared database connection, with values bound
 * as parameters instead of being put into the SQL text.
 */
#include "app/DailyRewardStore.h"

#include "storage/DatabaseManager.h"

namespace q3d {

DbResult DailyRewardStore::GetDailyRewardForMonth(int year, int month, std::vector<DailyRewardDef>& out) {
    return DatabaseManager::instance().dbConn().query(
        out, "SELECT * FROM DailyRewardDef where year = ? and monthNo=? order by itemOrder asc",
        {std::int64_t{year}, std::int64_t{month}});
}

std::optional<DailyRewardDef> DailyRewardStore::GetDailyRewardById(int id) {
    // A read error is logged where it happens; the caller finds no reward either way.
    return DatabaseManager::instance()
        .dbConn()
        .queryFirst<DailyRewardDef>("SELECT * FROM DailyRewardDef where id = ?", {std::int64_t{id}})
        .row;
}

DbResult DailyRewardStore::SaveDailyRewardDef(const std::vector<DailyRewardDef>& list) {
    for (const DailyRewardDef& row : list) {
        // The loop opens no transaction of its own, so rows written before a failing one are not
        // undone here. Saving the same list again is harmless, as rows are replaced.
        if (auto r = DatabaseManager::instance().dbConn().insertOrReplace(row); !r) return r;
    }
    return DbResult::success();
}

}  // namespace q3d
