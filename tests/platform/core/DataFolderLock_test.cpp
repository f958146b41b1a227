/*
 * Checks that a data folder has one holder at a time and that the hold ends with release() or with
 * the holder's process. Each test works in a fresh folder named after the process id, so test
 * processes running side by side don't block each other.
 */
#include "platform/core/DataFolderLock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace q3d {
namespace {
namespace fs = std::filesystem;

struct DataFolderLockTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("q3d-lock-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndReleasedWhenDropped) {
    DataFolderLock first;
    ASSERT_EQ(first.acquire(dir), DataFolderLock::Result::Held);
    EXPECT_TRUE(first.held());
    {
        // Same process, different object: the lock has to tell holders apart by object, not by
        // process.
        DataFolderLock second;
        EXPECT_EQ(second.acquire(dir), DataFolderLock::Result::Busy);
        EXPECT_FALSE(second.held());
    }
    // POSIX record locks would fail here, since closing any descriptor of a file drops the
    // process's locks on it.
    EXPECT_TRUE(first.held()) << "a refused second start dropped the first one's lock";
    {
        DataFolderLock other;
        EXPECT_EQ(other.acquire(dir / "sub"), DataFolderLock::Result::Failed);  // no such folder
    }
    first.release();
    DataFolderLock again;
    EXPECT_EQ(again.acquire(dir), DataFolderLock::Result::Held);
}

TEST_F(DataFolderLockTest, AHolderThatDiesWithoutReleasingFreesTheFolder) {
    // The lock goes with the process: a holder that dies without releasing frees the folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held;
        ::_exit(held.acquire(dir) == DataFolderLock::Result::Held ? 0 : 1);  // no destructor runs
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 proves the child did hold the lock; without it the acquire below would succeed
    // and prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    DataFolderLock after;
    EXPECT_EQ(after.acquire(dir), DataFolderLock::Result::Held);
}

}  // namespace
}  // namespace q3d
