// A save the disk refuses: memory keeps the progress, the player is told, nothing is undone.
#include <functional>
#include <ostream>
#include <string>

#include "StorageTest.h"
#include "storage/AdPacingWrite.h"
#include "storage/GuestProfile.h"
#include "storage/PlayerNotices.h"
#include "storage/PlayerState.h"

namespace q3d::test {
namespace {

// refuse puts the open database into a state where it takes no more writes; reason is the middle
// part of the notice the player should then get, compared word for word.
struct RefusalCase {
    const char* name;
    std::function<void(Database&)> refuse;
    std::string reason;
};
// googletest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ProfileSaveTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        clearPlayerNotices();
        stored_ = newGuestProfile();
        // Level 97 is the baseline: the row keeps reading 97 until a later save succeeds, while
        // each win raises the level in memory.
        stored_.curLevel = 97;
        ASSERT_TRUE(db().SaveUserProfile(stored_));
    }
    void TearDown() override {
        clearPlayerNotices();
        StorageTest::TearDown();
    }
    int storedLevel() { return count(db().dbConn(), "SELECT curLevel FROM UserProfile"); }
    // Starts from the profile in memory, not from stored_, so wins add up across refused saves:
    // the first call gives 98, the next 99, although the row still says 97.
    UserProfile won() {
        UserProfile p = playerState().userProfile;
        p.curLevel += 1;
        // A name too long for the pages left, so a capped file cannot take the row.
        p.firstName = std::string(64ul * 1024, 'n');
        return p;
    }

    UserProfile stored_;
};

class RefusedSaveTest : public ProfileSaveTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedSaveTest, ARefusedSaveKeepsTheProgressInMemoryAndTellsThePlayerOnce) {
    GetParam().refuse(db().dbConn());
    writeAdPacing().ints = 2;

    EXPECT_FALSE(db().SaveUserProfile(won()));
    EXPECT_EQ(countLogged("SQLite error"), 2);  // the write and its one retry
    EXPECT_TRUE(db().hasUnsavedProfile());
    EXPECT_EQ(playerState().userProfile.curLevel, 98);
    EXPECT_EQ(playerState().userProfile.ints, 2);  // pending counters are folded, not dropped
    EXPECT_EQ(storedLevel(), 97);

    // Taking the notice also removes it, so the empty result after the second refusal shows that
    // no new one was posted.
    const auto notice = takePlayerNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "Progress could not be saved: " + GetParam().reason +
                                ". It is kept while the game runs and saved at the next chance.");

    EXPECT_FALSE(db().SaveUserProfile(won()));
    EXPECT_FALSE(takePlayerNotice()) << "the player is told once per run of failures";
    EXPECT_EQ(playerState().userProfile.curLevel, 99);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedSaveTest,
    ::testing::Values(RefusalCase{"ReadOnly",
                                  [](Database& d) { ASSERT_TRUE(d.execute("PRAGMA query_only = 1")); },
                                  "the game's files cannot be written"},
                      RefusalCase{"DiskFull",
                                  [](Database& d) {
                                      // Caps the file at its present page count. Reads still work,
                                      // so storedLevel() can check the row, but a write that needs
                                      // one more page fails.
                                      ASSERT_TRUE(d.execute(
                                          "PRAGMA max_page_count = " +
                                          std::to_string(StorageTest::count(d, "PRAGMA page_count"))));
                                  },
                                  "the disk is full"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ProfileSaveTest, TheBackendEchoDoesNotUndoUnsavedProgress) {
    ASSERT_TRUE(db().dbConn().execute("PRAGMA query_only = 1"));
    ASSERT_FALSE(db().SaveUserProfile(won()));
    // The echo carries the older level 97. The write is still refused, so the call reports
    // failure, and memory must stay at 98.
    UserProfile echo = stored_;
    EXPECT_FALSE(db().UpdateUserProfile(echo));
    EXPECT_EQ(playerState().userProfile.curLevel, 98);
}

TEST_F(ProfileSaveTest, TheFirstSaveTheDiskTakesAgainStoresWhatMemoryKept) {
    ASSERT_TRUE(db().dbConn().execute("PRAGMA query_only = 1"));
    ASSERT_FALSE(db().SaveUserProfile(won()));
    ASSERT_TRUE(db().dbConn().execute("PRAGMA query_only = 0"));
    clearPlayerNotices();

    // The argument says level 97, yet 98 reaches the row: what gets stored comes from memory, and
    // the success ends the unsaved state.
    EXPECT_TRUE(db().UpdateUserProfile(stored_));
    EXPECT_FALSE(db().hasUnsavedProfile());
    EXPECT_EQ(storedLevel(), 98);
    EXPECT_EQ(playerState().userProfile.curLevel, 98);
}

}  // namespace
}  // namespace q3d::test
