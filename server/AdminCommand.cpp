/*
 * Carries out one administrator command on the server's database and turns the outcome into a
 * process exit code. runAdmin picks a handler by the first word of o.admin; the handler takes its
 * positional arguments from the words after it and its options from o.adminFlags. Results go to
 * stdout, while refusals pass through fail, with 2 for a malformed argument and 1 for work that
 * could not be done. The handlers index o.admin without looking at its length, so whoever fills
 * ServerOptions must have supplied every word the command needs.
 */
#include "AdminCommand.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "PlayerAdmin.h"
#include "RankBench.h"
#include "protocol/FeaturesConfigJson.h"

namespace kova {

using q3d::DateTime;
using q3d::FeaturesConfig;
using q3d::FeaturesConfigJson;

namespace {

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "kova-server admin: %s\n", message.c_str());
    return code;
}

// Edits one feature row. It starts from the stored row, so a flag that is not given leaves its
// column as it was; a type not stored yet starts from a default row. The store comes after the
// loop, so one bad flag value leaves the database untouched.
int setFeature(const ServerOptions& o, ConfigManager& config, DateTime now) {
    const auto type = q3d::tryParseInt32(o.admin[1]);
    if (!type) return fail(2, "CODE must be a whole number, not \"" + o.admin[1] + "\"");
    FeaturesConfig row = config.row(*type).value_or(FeaturesConfig{});
    row.type = *type;
    for (const auto& [flag, value] : o.adminFlags) {
        if (flag == "--title") row.title = value;
        if (flag == "--tag1") row.tag1 = value;
        if (flag == "--tag2") row.tag2 = value;
        if (flag == "--tag3") row.tag3 = value;
        if (flag == "--tag4") row.tag4 = value;
        if (flag == "--tag5") row.tag5 = value;
        if (flag == "--os") row.os = value;
        // The three numeric columns share one parse; the nested conditional below yields a
        // reference to the chosen field, which is then assigned.
        if (flag == "--status" || flag == "--minVersion" || flag == "--isDel") {
            const auto n = q3d::tryParseInt32(value);
            if (!n) return fail(2, flag + " must be a whole number");
            (flag == "--status" ? row.status : flag == "--minVersion" ? row.minVersion : row.isDel) = *n;
        }
        if (flag == "--actDt") {
            const auto at = DateTime::parse(value);
            if (!at) return fail(2, "--actDt must be \"yyyy-MM-dd HH:mm:ss\"");
            row.actDt = *at;
        }
    }
    // One row goes in, so front() is that row as stored. The updatedAt printed is the new stamp,
    // not the one read at the start.
    const FeaturesConfig stored = config.store({row}, now).front();
    std::printf("feature %d stored, updatedAt %s\n", stored.type, stored.updatedAt.c_str());
    return 0;
}

// Stores a file of feature rows all or none as far as parsing goes: each element is converted
// before the single store call, so a bad element late in the array returns 1 with nothing written.
int importRows(const ServerOptions& o, ConfigManager& config, DateTime now) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(o.admin[1], std::ios::binary);
    if (!in) return fail(1, "cannot read " + o.admin[1]);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = q3d::parseJson(text.str());
    if (!json || !json->is_array()) return fail(1, o.admin[1] + " must hold a JSON array of feature rows");
    std::vector<FeaturesConfig> rows;
    for (const q3d::Json& element : *json) {
        const auto wire = q3d::fromJson<FeaturesConfigJson>(element, "import");
        // "type" is asked for by name, because it decides which stored row is replaced. The
        // message quotes at most 200 characters of the element.
        if (!wire || !element.is_object() || !element.contains("type"))
            return fail(1, "not a feature row: " + q3d::dumpCompact(element).substr(0, 200));
        rows.push_back(wire->toRow());
    }
    config.store(std::move(rows), now);
    std::printf("%zu feature rows stored\n", json->size());
    return 0;
}

// Looks after one player. The last branch takes whatever is not show, export, delete or ban as
// unban, so a new action needs its own test above it.
int player(const ServerOptions& o, SqlDatabase& db, DateTime now) {
    const std::string& action = o.admin[1];
    const std::string& userId = o.admin[2];
    if (action == "show" || action == "export") {
        const auto found =
            action == "show" ? PlayerAdmin::show(db, userId) : PlayerAdmin::exportAll(db, userId);
        if (!found) return fail(1, "no player " + userId);
        std::printf("%s\n", found->dump(2).c_str());
        return 0;
    }
    if (action == "delete") {
        PlayerAdmin::remove(db, userId, now);
        std::printf("player %s deleted\n", userId.c_str());
        return 0;
    }
    if (action == "ban") {
        PlayerAdmin::ban(db, userId, now);
        std::printf("player %s banned\n", userId.c_str());
        return 0;
    }
    if (!PlayerAdmin::unban(db, userId)) return fail(1, "player " + userId + " is not banned");
    std::printf("player %s unbanned\n", userId.c_str());
    return 0;
}

// Without --period an empty text is passed on.
int resetBoard(const ServerOptions& o, SqlDatabase& db, DateTime now) {
    const auto period = o.adminFlags.find("--period");
    const std::int64_t removed =
        PlayerAdmin::resetBoard(db, o.admin[2], period == o.adminFlags.end() ? "" : period->second, now);
    // int64_t is not long long on every platform, and %lld needs exactly that type.
    std::printf("%lld rows removed from the %s board\n", static_cast<long long>(removed), o.admin[2].c_str());
    return 0;
}

int seedPlayers(const ServerOptions& o, SqlDatabase& db, DateTime now) {
    const auto n = q3d::tryParseInt32(o.admin[1]);
    if (!n || *n < 1) return fail(2, "N must be a whole number of 1 or more");
    RankBench::seedPlayers(db, *n, now);
    std::printf("%d seed players stored\n", *n);
    return 0;
}

// Measures with 2000 lookups unless --lookups says otherwise. The default is wrapped in an
// optional so that both cases pass the same check: "0" and "abc" each end with exit code 2.
int rankBench(const ServerOptions& o, SqlDatabase& db, DateTime now) {
    const auto flag = o.adminFlags.find("--lookups");
    const auto lookups =
        flag == o.adminFlags.end() ? std::optional<int>(2000) : q3d::tryParseInt32(flag->second);
    if (!lookups || *lookups < 1) return fail(2, "--lookups must be a whole number of 1 or more");
    const q3d::Json result = RankBench::run(db, *lookups, now);
    std::printf("%s\n", q3d::dumpCompact(result).c_str());
    // A result with an "error" member is still printed whole; only the exit code tells a script
    // that the run failed.
    return result.contains("error") ? 1 : 0;
}

}  // namespace

// An exception from any handler, a database error for instance, becomes a message and exit code 1.
// A first word that matches none of the tests is run as an import.
int runAdmin(const ServerOptions& o, SqlDatabase& db, ConfigManager& config, DateTime now) {
    try {
        if (o.admin[0] == "player") return player(o, db, now);
        if (o.admin[0] == "board") return resetBoard(o, db, now);
        if (o.admin[0] == "seed-players") return seedPlayers(o, db, now);
        if (o.admin[0] == "rank-bench") return rankBench(o, db, now);
        return o.admin[0] == "set-feature" ? setFeature(o, config, now) : importRows(o, config, now);
    } catch (const std::exception& e) {
        return fail(1, e.what());
    }
}

}  // namespace kova
