#pragma once
// Key-value preference store: int and text values under case-sensitive text keys.
// Writes change memory at once; save() flushes to the backing file atomically
// (temporary file, fsync, rename). A corrupt file is logged, moved aside and the store
// starts empty. Without a file (tests, headless) the store lives in memory only.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace q3d {

class PreferenceStore {
  public:
    static PreferenceStore& instance();

    // Binds the store to a file and loads it; "" keeps it in memory only.
    void open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    // What a new process reads: the bound file's values, unsaved writes gone. A store in
    // memory only stands for the disk itself and keeps its values.
    void reload();

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    // Returns false (and logs) when the file could not be written; memory keeps the values.
    [[nodiscard]] bool save();

  private:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value> values_;
    std::filesystem::path file_;
};

inline PreferenceStore& prefs() { return PreferenceStore::instance(); }

}  // namespace q3d
