// Version notes and level queries of DatabaseManager.
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/LevelRun.h"

namespace q3d {

std::optional<AppVersions> DatabaseManager::GetAppVersionByVer(const std::string& ver) {
    return dbConn_.queryFirst<AppVersions>("SELECT * FROM AppVersions where ver=? and os=?", {ver, "android"})
        .row;
}

std::optional<AppVersions> DatabaseManager::GetNewAppVersion(const std::string& thisAppVer) {
    return dbConn_
        .queryFirst<AppVersions>(
            "SELECT * FROM AppVersions where os='android' and isFUReq < 0 and replace(ver,'.','') > "
            "replace(?,'.','') "
            "order by ver desc limit 1",
            {thisAppVer})
        .row;
}

std::string DatabaseManager::levelTable() const {
    return gameSettings().gamePlayMode == GamePlayMode::MATCH_3X ? "GameLevel3x" : "GameLevel";
}

std::optional<GameLevel> DatabaseManager::GetGameLevelByLevelNo(int levelNo) {
    return dbConn_
        .queryFirst<GameLevel>("SELECT * FROM " + levelTable() + " where levelNo = ?",
                               {std::int64_t{levelNo}})
        .row;
}

int DatabaseManager::GetLastLevelNo() {
    const auto last =
        dbConn_.queryFirst<GameLevel>("SELECT * FROM " + levelTable() + " ORDER BY levelNo DESC LIMIT 1").row;
    return last ? last->levelNo : 0;
}

std::vector<int> DatabaseManager::GetUnlockObjects() {
    const auto& level = levelRun().gameLevel;
    const std::int64_t current = level ? level->levelNo : 0;
    // No ORDER BY: a table keyed by levelNo returns its rows in ascending level order.
    std::vector<int> kinds;
    for (const GameLevel& row : dbConn_.query<GameLevel>(
             "SELECT * FROM " + levelTable() + " where unlockObj > 0 and levelNo < ?", {current})) {
        kinds.push_back(row.unlockObj);
    }
    return kinds;
}

int DatabaseManager::GetLastUnlockObject() {
    const auto kinds = GetUnlockObjects();
    return kinds.empty() ? -1 : kinds.back();
}

std::vector<GameLevel> DatabaseManager::GetGameLevels() {
    return dbConn_.query<GameLevel>("SELECT * FROM GameLevel");
}

DbResult DatabaseManager::updateGameLevels(const std::vector<GameLevel>& levels) {
    for (const GameLevel& level : levels) {
        if (auto r = dbConn_.update(level); !r) return r;
    }
    return DbResult::success();
}

DbResult DatabaseManager::insertGameLevels3x(const std::vector<GameLevel3x>& levels) {
    return dbConn_.insertAll(levels, true);
}

std::vector<int> DatabaseManager::GetUnlockObjects(int levelNo) {
    // The kinds are read from the first column by position: the statement names that
    // column GROUP_CONCAT, so no field would match it by name.
    std::vector<int> kinds;
    const DbResult read = dbConn_.query(
        "SELECT unlockObj GROUP_CONCAT FROM GameLevel WHERE levelNo < ? AND  unlockObj>0 order by unlockObj",
        {std::int64_t{levelNo}}, [&](const SqlRow& row) {
            int kind = 0;
            orm::Column<int>::fromSql(row.value(0), kind);
            kinds.push_back(kind);
        });
    if (!read) return {};
    return kinds;
}

std::optional<std::string> DatabaseManager::getNextNthLevelIds(int levelNo) {
    // Levels are identified by levelNo (the table has no id column); the inner query fixes
    // the order group_concat sees.
    std::optional<std::string> ids;
    const DbResult read = dbConn_.query(
        "SELECT group_concat(levelNo) text FROM (SELECT levelNo FROM GameLevel where  levelNo >= ? and "
        "levelNo < ? "
        "order by levelNo asc limit 10)",
        {std::int64_t{levelNo}, std::int64_t{levelNo} + 10}, [&](const SqlRow& row) {
            // No matching level gives one row holding NULL.
            if (const auto* text = std::get_if<std::string>(&row.value(0)); text && !ids) ids = *text;
        });
    if (!read) return std::nullopt;
    return ids;
}

}  // namespace q3d
