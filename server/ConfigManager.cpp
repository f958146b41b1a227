/*
 * Sends games the feature rows they lack and stores the rows an administrator changes. store gives
 * each row a later updatedAt than those before it, and handle relies on this when it selects the
 * rows past a game's cursor. A row is kept as a JSON body, with type and updatedAt repeated as
 * columns for the queries. Stamps are compared as text, so they must keep one fixed date-time
 * format.
 */
#include "ConfigManager.h"

#include "protocol/FeaturesTypes.h"
#include "protocol/KovaProtocol.h"

namespace kova {

using q3d::DateTime;
using q3d::FeaturesConfig;
using q3d::FeaturesConfigJson;
using q3d::FeaturesTypes;
using q3d::Json;

namespace {

// Throws rather than return a default row, so one damaged body fails the whole read or store.
FeaturesConfig rowFrom(const std::string& body) {
    auto parsed = q3d::parseJson(body);
    if (!parsed) throw SqlError("stored feature row is not JSON");
    return parsed->get<FeaturesConfig>();
}

}  // namespace

Answer ConfigManager::handle(const KovaRequest& r) {
    if (r.code != q3d::KovaProtocol::GetConfigs)
        return Answer::refused(Answer::UnknownRequest, "not a configuration request");
    const auto json = r.dataJson();
    if (!json || !json->is_object()) return Answer::refused(Answer::BadRequest, "data must be a JSON object");
    const auto cursorIt = json->find("updatedAt");
    const auto onlyIt = json->find("onlyDR");
    if (cursorIt == json->end() || !cursorIt->is_string())
        return Answer::refused(Answer::BadRequest, "\"updatedAt\" must be a date-time text");
    const auto cursor = DateTime::parse(cursorIt->get<std::string>());
    if (!cursor) return Answer::refused(Answer::BadRequest, "\"updatedAt\" is not \"yyyy-MM-dd HH:mm:ss\"");
    if (onlyIt == json->end() || !onlyIt->is_string() || (*onlyIt != "True" && *onlyIt != "False"))
        return Answer::refused(Answer::BadRequest, "\"onlyDR\" must be \"True\" or \"False\"");
    const bool onlyMonths = *onlyIt == "True";
    // Writing the parsed time out again gives the cursor the same text form as the stored stamps
    // it is compared with.
    const std::string since = cursor->toString();

    Json rows = Json::array();
    // Starts at the game's own cursor, so an answer without changed rows leaves that cursor where
    // it was.
    std::string newest = since;
    bool haveLocationRow = false;
    db_.read([&](SqlConnection& c) {
        // INT32_MIN lets through any type above it, so one statement serves both modes.
        const SqlRows found = c.query(
            "SELECT body, updatedAt FROM features WHERE updatedAt > ? AND type > ? ORDER BY updatedAt, type",
            {since, std::int64_t{onlyMonths ? FeaturesTypes::LastNonMonthCode : INT32_MIN}});
        for (const SqlRow& row : found) {
            rows.push_back(Json(FeaturesConfigJson::fromRow(rowFrom(row.text(0)))));
            newest = std::max(newest, row.text(1));
        }
        // Needs its own query: a stored location row that the game already has is not among the
        // rows found above.
        haveLocationRow = !c.query("SELECT type FROM features WHERE type = ?",
                                   {std::int64_t{FeaturesTypes::IPBasedLocation}})
                               .empty();
    });
    // The generated rows carry the cursor the game already has, so they never move it past a
    // row it has not received.
    FeaturesConfig clock;
    clock.type = FeaturesTypes::ServerClock;
    clock.status = 100;
    clock.tag1 = r.now.toString();
    clock.updatedAt = newest;
    clock.createdAt = newest;
    rows.push_back(Json(FeaturesConfigJson::fromRow(clock)));
    if (!haveLocationRow && !onlyMonths) {
        FeaturesConfig location;
        location.type = FeaturesTypes::IPBasedLocation;
        location.title = "IP location";
        location.status = 100;
        location.tag1 = locationUrl_.empty() ? "http://" + r.host + "/location" : locationUrl_;
        location.updatedAt = newest;
        location.createdAt = newest;
        rows.push_back(Json(FeaturesConfigJson::fromRow(location)));
    }
    return Answer::ok(std::move(rows));
}

std::vector<FeaturesConfig> ConfigManager::store(std::vector<FeaturesConfig> rows, DateTime now) {
    db_.transaction([&](SqlConnection& c) {
        // Must come before the MAX query: two stores that read the same maximum would hand out
        // equal stamps.
        c.lockKey("features");
        const SqlRows newestRows = c.query("SELECT MAX(updatedAt) FROM features");
        // Stamps are whole seconds, as stored: compare them as such.
        DateTime stamp = *DateTime::parse(now.toString());
        // MAX over an empty table still returns one row, with a NULL column, hence the second
        // test.
        if (!newestRows.empty() && newestRows[0].columns[0]) {
            // With a newest stamp of 12:00:05 and a clock at 12:00:03 the first row gets 12:00:06,
            // so stamps advance even when the clock is behind.
            if (const auto newest = DateTime::parse(newestRows[0].text(0)); newest && *newest >= stamp)
                stamp = newest->addSeconds(1);
        }
        for (FeaturesConfig& row : rows) {
            const SqlRows old = c.query("SELECT body FROM features WHERE type = ?", {std::int64_t{row.type}});
            row.updatedAt = stamp.toString();
            // A row that brings no createdAt keeps the one stored for its type; a new type takes
            // its first updatedAt.
            if (row.createdAt.empty())
                row.createdAt = old.empty() ? row.updatedAt : rowFrom(old[0].text(0)).createdAt;
            // A type listed twice in rows ends up as its last entry, with the later stamp.
            c.exec(
                "INSERT INTO features (type, updatedAt, body) VALUES (?, ?, ?) ON CONFLICT (type) DO UPDATE "
                "SET "
                "updatedAt = excluded.updatedAt, body = excluded.body",
                {std::int64_t{row.type}, row.updatedAt, q3d::dumpCompact(Json(row))});
            stamp = stamp.addSeconds(1);
        }
    });
    // The loop edited these rows in place, so they carry the assigned stamps.
    return rows;
}

std::optional<FeaturesConfig> ConfigManager::row(int type) {
    std::optional<FeaturesConfig> found;
    db_.read([&](SqlConnection& c) {
        const SqlRows rows = c.query("SELECT body FROM features WHERE type = ?", {std::int64_t{type}});
        if (!rows.empty()) found = rowFrom(rows[0].text(0));
    });
    return found;
}

}  // namespace kova
