/*
 * Keeps int and text values in memory and mirrors them to one JSON file. open() binds the file and
 * loads it; the getters and setters then work on the map alone, and changes reach the disk only
 * when save() rewrites the whole file. A file that cannot be parsed is set aside, and the store
 * starts empty. A process reset reads the file again, which drops changes not yet saved.
 */
#include "platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {
namespace fs = std::filesystem;

namespace {

fs::path tempPathFor(const fs::path& file) { return fs::path(file.string() + ".tmp"); }

// "<file>.corrupt-<n>" with the first n not taken, so earlier set-aside files survive.
fs::path asidePathFor(const fs::path& file) {
    // With .corrupt-1 and .corrupt-2 present this returns .corrupt-3.
    for (int n = 1;; ++n) {
        fs::path p(fmt::format("{}.corrupt-{}", file.string(), n));
        std::error_code ec;
        if (!fs::exists(p, ec)) return p;
    }
}

// write() may take fewer bytes than offered, so the loop goes on from where it stopped: of 10000
// bytes with 4096 taken, the next call offers the remaining 5904. On failure errno is left for the
// caller to read.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Writes data to path through a temporary file in the same folder: a crash at any point
// leaves either the old file or the new one, never a mix.
bool writeAtomically(const fs::path& path, const std::string& data, std::string& why) {
    const fs::path tmp = tempPathFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    // The data must be on disk before the rename; otherwise a power loss could leave the new name
    // pointing at incomplete contents.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // Read errno before close(), which may overwrite it.
    if (!written) why = std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    std::error_code ec;
    if (!written) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        // Take the message first: the remove below reuses ec.
        why = ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself lives in the folder's entry; flush that too.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A folder that cannot be opened is no failure, as the new file is already in place under its
    // name.
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

PreferenceStore& PreferenceStore::instance() {
    static PreferenceStore store;
    // A static, so the store joins the reset list once, on the first call of instance().
    static const ProcessResetJoin joined(ResetLayer::Platform, "PreferenceStore", [] { store.reload(); });
    return store;
}

void PreferenceStore::reload() {
    // Without a bound file there is nothing to read back, and the values in memory stay.
    if (!file_.empty()) open(file_);
}

void PreferenceStore::open(const fs::path& file) {
    // Cleared before any early return, so values of a previous file never mix with the new one.
    values_.clear();
    file_ = file;
    if (file_.empty()) return;

    std::error_code ec;
    // A temporary file left by a write that never reached its rename: the main file is
    // still the last complete save.
    if (fs::exists(tempPathFor(file_), ec)) {
        log::error(fmt::format("Preferences: removing unfinished write {}", tempPathFor(file_).string()));
        fs::remove(tempPathFor(file_), ec);
    }
    // A missing file is the normal first run: the store is empty and save() will create the file.
    if (!fs::exists(file_, ec)) return;

    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = parseJson(text.str());
    // Anything but a JSON object at the top counts as corrupt. The file is renamed, not deleted,
    // so its contents stay at hand when the next save() writes a new one.
    if (!in || !json || !json->is_object()) {
        const fs::path aside = asidePathFor(file_);
        fs::rename(file_, aside, ec);
        log::error(fmt::format("Preferences: {} is corrupt, moved to {}; starting empty", file_.string(),
                               ec ? std::string("(move failed: ") + ec.message() + ")" : aside.string()));
        return;
    }
    for (const auto& [key, value] : json->items()) {
        // Integers must fit an int: 2147483647 is kept, 2147483648 is logged and skipped, as are
        // booleans, fractions and nested values. A skipped key is missing from the map, so the
        // next save() drops it from the file too.
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number_integer() &&
                   value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            values_[key] = value.get<int>();
        } else {
            log::error(
                fmt::format("Preferences: ignoring key {} with a value that is neither int nor text", key));
        }
    }
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

// A value of the other type counts as missing: text "5" under the key yields defaultValue and is
// not converted. getString() treats an int the same way.
int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void PreferenceStore::setInt(const std::string& key, int value) { values_[key] = value; }

// Replaces whatever the key held, even an int.
void PreferenceStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

void PreferenceStore::deleteKey(const std::string& key) { values_.erase(key); }

// The file keeps its old contents until save().
void PreferenceStore::deleteAll() { values_.clear(); }

// Without a bound file this reports success and writes nothing.
bool PreferenceStore::save() {
    if (file_.empty()) return true;
    Json json = Json::object();
    // Each value is stored with its own JSON type, from which open() tells int and text apart
    // again.
    for (const auto& entry : values_) std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    std::string why;
    // The replace handler swaps invalid UTF-8 for a replacement character; by default dump() would
    // throw on it.
    if (!writeAtomically(file_, json.dump(1, '\t', false, Json::error_handler_t::replace), why)) {
        log::error(fmt::format("Preferences: saving {} failed: {}", file_.string(), why));
        return false;
    }
    return true;
}

}  // namespace q3d
