#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace q3d {

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& folder) {
    release();
    // Opening an existing file changes nothing in it; a second game leaves every file as it was.
    const int fd = ::open((folder / FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

}  // namespace q3d
