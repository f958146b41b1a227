/*
 * Rescues rows from a damaged SQLite file and carries them into a fresh database. salvageFrom
 * checks the header, reads three tables through a patched temporary copy and gathers the rows in a
 * Salvage. restoreInto writes that Salvage in one transaction, and recoveryNotice words the same
 * Salvage for the player. The damaged file itself is only read here.
 */
#include "storage/DatabaseRecovery.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace q3d {

namespace {

// Rows delivered before a damaged page stops the read are kept; the error is logged.
template <class T>
std::vector<T> readable(Database& db) {
    std::vector<T> rows;
    if (auto r = db.query(rows, "SELECT * FROM " + std::string(T::tableName)); !r) {
        log::error("Salvage of " + std::string(T::tableName) + " stopped after " +
                   std::to_string(rows.size()) + " rows: " + r.error);
    }
    return rows;
}

// A file cut short still claims its old size in its header, and SQLite then refuses even
// the pages that are there. A copy whose header claims only the pages present reads them.
std::filesystem::path readableCopy(const std::filesystem::path& damaged) {
    const auto copy = std::filesystem::path(damaged.string() + ".salvage");
    std::error_code ec;
    // Overwriting lets a copy left by an interrupted salvage be replaced. The empty path tells the
    // caller that there is no copy.
    if (!std::filesystem::copy_file(damaged, copy, std::filesystem::copy_options::overwrite_existing, ec))
        return {};
    std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char size[2] = {};
    f.seekg(16);
    f.read(reinterpret_cast<char*>(size), 2);
    // The page size is big-endian: bytes 16 and 0 give 4096. 65536 does not fit two bytes, so the
    // header stores it as 1.
    const std::uintmax_t pageSize = size[0] == 0 && size[1] == 1 ? 65536u : (size[0] << 8u) | size[1];
    const std::uintmax_t bytes = std::filesystem::file_size(copy, ec);
    // An unreadable header or a page size below 512 leaves the copy unpatched; this also keeps
    // zero out of the division below.
    if (!f || ec || pageSize < 512) return copy;
    // A partly written last page is not counted: 10000 bytes at 4096 per page give 2.
    const auto pages = static_cast<std::uint32_t>(bytes / pageSize);
    const char count[4] = {static_cast<char>(pages >> 24), static_cast<char>(pages >> 16),
                           static_cast<char>(pages >> 8), static_cast<char>(pages)};
    f.seekp(28);
    f.write(count, 4);
    return copy;
}

template <class T>
DbResult replaceAll(Database& db, const std::vector<T>& rows) {
    // With nothing salvaged the write is skipped, so the fresh table keeps the rows it came with.
    return rows.empty() ? DbResult::success() : db.insertAll(rows, true);
}

}  // namespace

bool hasDatabaseHeader(const std::filesystem::path& file) {
    static constexpr char magic[] = "SQLite format 3";  // 16 bytes with its NUL
    std::array<char, sizeof(magic)> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than the header fails the read and counts as no database.
    return in.read(head.data(), head.size()) && std::memcmp(head.data(), magic, sizeof(magic)) == 0;
}

Salvage salvageFrom(const std::filesystem::path& damaged) {
    Salvage kept;
    if (!hasDatabaseHeader(damaged)) return kept;
    const auto copy = readableCopy(damaged);
    // Without room for a copy, the file itself is read as it is.
    Database db;
    if (!db.open(copy.empty() ? damaged : copy, true)) return kept;
    for (UserProfile& p : readable<UserProfile>(db)) {
        if (!p.userId.empty() && p.curLevel >= 1 && kept.profiles.empty())
            kept.profiles.push_back(std::move(p));
    }
    kept.configs = readable<FeaturesConfig>(db);
    kept.rewards = readable<DailyRewardDef>(db);
    // Closed before the removal, because some platforms refuse to delete an open file.
    db.close();
    if (std::error_code ec; !copy.empty()) std::filesystem::remove(copy, ec);
    return kept;
}

DbResult restoreInto(Database& fresh, const Salvage& kept) {
    return fresh.transaction([&] {
        DbResult r = replaceAll(fresh, kept.configs);
        if (r) r = replaceAll(fresh, kept.rewards);
        // The fresh row goes first: GetUserProfile takes the first row, so a leftover with another
        // key could hide the salvaged profile. Without a salvaged profile it stays.
        if (r && !kept.profiles.empty()) r = fresh.deleteAll<UserProfile>();
        if (r) r = replaceAll(fresh, kept.profiles);
        return r;
    });
}

PlayerNotice recoveryNotice(const Salvage& kept, const std::filesystem::path& aside) {
    std::string text;
    // The profile alone decides the wording: when it is lost, kept rewards and settings are not
    // mentioned.
    if (kept.profiles.empty()) {
        text = "Your saved game was damaged and your progress could not be read: the game starts again.";
    } else {
        text = "Your saved game was damaged and has been repaired. Kept: your progress (level " +
               std::to_string(kept.profiles.front().curLevel) + ")";
        if (!kept.rewards.empty()) text += ", your daily rewards";
        if (!kept.configs.empty()) text += ", the game's settings";
        text += ".";
    }
    if (!aside.empty()) text += " The damaged file is kept as " + aside.filename().string() + ".";
    return {"Saved game repaired", text};
}

}  // namespace q3d
