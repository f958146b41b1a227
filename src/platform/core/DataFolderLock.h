#pragma once
// An exclusive advisory lock on a lock file in the data folder, held for the life of the
// process: two games on one folder would each keep a profile in memory and overwrite each
// other's saves. The kernel drops the lock when the process ends in any way (kill -9
// included), so it never stays stuck.
#include <filesystem>

namespace q3d {

class DataFolderLock {
  public:
    enum class Result { Held, Busy, Failed };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on "<folder>/quillo3d.lock" without waiting. Busy: another process holds
    // it; Failed: the lock file cannot be opened (the folder then cannot hold a game either).
    [[nodiscard]] Result acquire(const std::filesystem::path& folder);
    void release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* FileName = "quillo3d.lock";

  private:
    int fd_ = -1;
};

}  // namespace q3d
