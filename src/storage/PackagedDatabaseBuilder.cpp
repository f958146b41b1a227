/*
 * Builds the game database from the JSON content folder and puts it in place only when it is
 * complete. The content files are read before a database is opened; fill() then creates the
 * tables, inserts levels, features and versions in one transaction, and sets the schema version.
 * All of this happens in a temporary file beside the target, so a failure before the final rename
 * leaves an existing output file as it was. Failures travel back as DbResult, with exceptions from
 * the settings converted on the way.
 */
#include "storage/PackagedDatabaseBuilder.h"

#include "platform/json.h"
#include "protocol/AppVersions.h"
#include "storage/Constants.h"
#include "storage/ContentFile.h"
#include "storage/DatabaseManager.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/GameLevel.h"
#include "storage/LevelCurve.h"

namespace q3d {

namespace {

// Members starting with "_" are notes for the designer, not data.
Json withoutNotes(const Json& object) {
    Json out = Json::object();
    for (const auto& [key, value] : object.items()) {
        if (!key.starts_with("_")) out[key] = value;
    }
    return out;
}

// Both modes are built and checked before the first insert, so a broken rule in either stops the
// build with no level written. Only the first problem of the failing mode is reported.
DbResult addLevels(Database& db, const Json& settings) {
    const auto pair = LevelCurve::build(settings, false);
    const auto triple = LevelCurve::build(settings, true);
    if (auto problems = LevelCurve::check(settings, pair, false); !problems.empty()) {
        return DbResult::failure("pair mode " + problems.front());
    }
    if (auto problems = LevelCurve::check(settings, triple, true); !problems.empty()) {
        return DbResult::failure("triple mode " + problems.front());
    }
    // Copied into GameLevel3x because that type carries the triple-mode table name; the columns
    // are the same.
    std::vector<GameLevel3x> tripleRows;
    tripleRows.reserve(triple.size());
    for (const GameLevel& row : triple) tripleRows.push_back(GameLevel3x{row});
    if (auto r = db.insertAll(pair); !r) return r;
    return db.insertAll(tripleRows);
}

DbResult addFeatures(Database& db, const Json& features) {
    std::vector<FeaturesConfig> rows;
    for (const Json& entry : features.at("rows")) {
        // The row's own members override the defaults: {a:1, b:2} with a row {b:5, _why:"x"}
        // becomes {a:1, b:5}.
        Json merged = features.at("defaults");
        merged.update(withoutNotes(entry));
        const auto wire = fromJson<FeaturesConfigJson>(merged, "features.json");
        if (!wire) return DbResult::failure("features.json: bad row " + dumpCompact(entry));
        rows.push_back(wire->toRow());
    }
    return db.insertAll(rows);
}

// Unlike the feature rows, these have no defaults to fall back on.
DbResult addVersions(Database& db, const Json& versions) {
    std::vector<AppVersions> rows;
    for (const Json& entry : versions.at("rows")) {
        const auto row = fromJson<AppVersions>(withoutNotes(entry), "appversions.json");
        if (!row) return DbResult::failure("appversions.json: bad row " + dumpCompact(entry));
        rows.push_back(*row);
    }
    return db.insertAll(rows);
}

DbResult fill(Database& db, const Json& levels, const Json& features, const Json& versions) {
    DbResult r = DatabaseManager::createGameTables(db);
    if (r)
        r = db.transaction([&] {
            // Each step runs only if the one before it succeeded, and the first failure is what
            // the transaction gets back.
            DbResult step = addLevels(db, levels);
            if (step) step = addFeatures(db, features);
            if (step) step = addVersions(db, versions);
            return step;
        });
    // Set last, so that the version number appears only on a database whose rows all went in.
    if (r) r = db.setUserVersion(Constants::DatabaseVersion);
    return r;
}

}  // namespace

DbResult PackagedDatabaseBuilder::build(const std::filesystem::path& contentDir,
                                        const std::filesystem::path& outFile) {
    std::string error;
    const auto levels = LevelCurve::loadSettings(contentDir, error);
    // Each read depends on the one before it, so testing versions alone covers all three and error
    // names the first failure.
    const auto features = levels ? readJsonFile(contentDir / "features.json", error) : std::nullopt;
    const auto versions = features ? readJsonFile(contentDir / "appversions.json", error) : std::nullopt;
    if (!versions) return DbResult::failure(error);

    const auto tmp = std::filesystem::path(outFile.string() + ".tmp");
    std::error_code ec;
    // Clears a leftover of an interrupted run, whose tables and rows would otherwise be there when
    // the file is opened.
    std::filesystem::remove(tmp, ec);
    DbResult r;
    {
        // The inner scope destroys db before the file is renamed or removed.
        Database db;
        r = db.open(tmp);
        if (r) {
            try {
                r = fill(db, *levels, *features, *versions);
            } catch (const std::exception& e) {  // a settings member missing or of the wrong type
                r = DbResult::failure(std::string("content settings: ") + e.what());
            }
        }
    }
    // rename() replaces an existing outFile and sets ec afresh, so an error code left by the first
    // remove() does not matter here.
    if (r) std::filesystem::rename(tmp, outFile, ec);
    if (r && ec) r = DbResult::failure("cannot write " + outFile.string() + ": " + ec.message());
    if (!r) std::filesystem::remove(tmp, ec);
    return r;
}

}  // namespace q3d
