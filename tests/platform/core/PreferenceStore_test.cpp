/*
 * Checks a store of integers and strings that is kept in memory and written to a JSON file by
 * save(). open() loads the file, clears away a leftover temporary file and moves a corrupt one
 * aside. save() writes a temporary file next to the real one and renames it, so an interrupted or
 * failed save leaves the old contents whole. The tests reopen the file with a second store to see
 * what reached the disk.
 */
#include "platform/prefs.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/LogRecorder.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

struct PreferenceStoreTest : ::testing::Test {
    // The test name is part of the path as well as the process id, so no two tests here share a
    // folder.
    fs::path dir =
        fs::temp_directory_path() / ("q3d-prefs-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "prefs.json";
    test::LogRecorder logs;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static void writeFile(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void saveSample() {
        PreferenceStore s;
        s.open(file);
        s.setInt("isReview", 1);
        s.setString("isAPNSRegistered", "yes");
        ASSERT_TRUE(s.save());
    }
};

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopenWithTheirKinds) {
    {
        PreferenceStore s;
        s.open(file);
        s.setInt("music", 0);
        // Written as a difference because 2147483648 doesn't fit in an int, so the minimum can't
        // be written directly.
        s.setInt("min", -2147483647 - 1);
        s.setString("lastPopUpType", "POPUP_SHARE");
        s.setString("empty", "");
        s.setString("unicode", "Grüße \"quoted\"");
        ASSERT_TRUE(s.save());
    }
    PreferenceStore s;
    s.open(file);
    EXPECT_TRUE(s.hasKey("music"));
    // The default differs from the stored 0, so this shows that a stored zero isn't taken for a
    // missing key.
    EXPECT_EQ(s.getInt("music", 7), 0);
    EXPECT_EQ(s.getInt("min"), -2147483647 - 1);
    EXPECT_EQ(s.getString("lastPopUpType"), "POPUP_SHARE");
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.getString("unicode"), "Grüße \"quoted\"");
    // A value read as the other kind gives the default.
    EXPECT_EQ(s.getString("music", "d"), "d");
    EXPECT_EQ(s.getInt("lastPopUpType", 9), 9);
    EXPECT_FALSE(s.hasKey("Music"));  // keys are case-sensitive
}

TEST_F(PreferenceStoreTest, ChangesStayInMemoryUntilSaved) {
    saveSample();
    PreferenceStore s;
    s.open(file);
    s.setInt("isReview", 0);
    s.deleteKey("isAPNSRegistered");
    PreferenceStore other;
    other.open(file);
    // A second store reads the file, which still has both old values because s was never saved.
    EXPECT_EQ(other.getInt("isReview"), 1);
    EXPECT_TRUE(other.hasKey("isAPNSRegistered"));
    // Deleting works at once in memory, without a save.
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("isReview"));
}

TEST_F(PreferenceStoreTest, CrashBeforeTheRenameKeepsTheOldFileWhole) {
    saveSample();
    const std::string before = readFile(file);
    // What a save interrupted after writing part of its temporary file leaves behind.
    writeFile(dir / "prefs.json.tmp", "{\"isReview\": 0, \"isAPNSRe");
    PreferenceStore s;
    s.open(file);
    // The cut-off temporary file holds 0 for this key, so reading 1 shows that it was not used.
    EXPECT_EQ(s.getInt("isReview"), 1);
    EXPECT_EQ(s.getString("isAPNSRegistered"), "yes");
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PreferenceStoreTest, FailedWriteReturnsFalseAndLeavesTheOldFile) {
    saveSample();
    const std::string before = readFile(file);
    PreferenceStore s;
    s.open(file);
    // A folder at that name blocks the file even for root. The write fails before the rename, so
    // the real file is never touched.
    fs::create_directory(dir / "prefs.json.tmp");  // the temporary file cannot be created
    s.setInt("isReview", 5);
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(logs.contains("saving"));
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(s.getInt("isReview"), 5);  // memory keeps the value
}

TEST_F(PreferenceStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    // Besides broken text, this has a valid JSON array: the top level has to be an object.
    const char* corrupt[] = {"{\"isReview\": 1, \"isAPNSRegistered\": \"ye", "", "[1, 2]", "\x89PNG\r\n"};
    int n = 0;
    for (const char* text : corrupt) {
        SCOPED_TRACE(n);
        writeFile(file, text);
        PreferenceStore s;
        s.open(file);
        EXPECT_FALSE(s.hasKey("isReview"));
        EXPECT_FALSE(fs::exists(file));
        ++n;
        // Each file set aside gets the next free number, corrupt-1, corrupt-2 and so on, so an
        // earlier one isn't overwritten.
        const fs::path aside = dir / ("prefs.json.corrupt-" + std::to_string(n));
        ASSERT_TRUE(fs::exists(aside));
        // The contents are kept byte for byte, so the user's data can still be looked at.
        EXPECT_EQ(readFile(aside), text);
        EXPECT_TRUE(logs.contains("is corrupt"));
        // The store still works and a save writes a good file again.
        s.setInt("isReview", 1);
        ASSERT_TRUE(s.save());
        PreferenceStore again;
        again.open(file);
        EXPECT_EQ(again.getInt("isReview"), 1);
        fs::remove(file);
    }
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsAreSkippedNotFatal) {
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits; it is skipped like the other unfit
    // values.
    writeFile(file, R"({"ok": 3, "big": 4294967296, "f": 1.5, "b": true, "o": {}, "s": "x"})");
    PreferenceStore s;
    s.open(file);
    EXPECT_EQ(s.getInt("ok"), 3);
    EXPECT_EQ(s.getString("s"), "x");
    for (const char* key : {"big", "f", "b", "o"}) EXPECT_FALSE(s.hasKey(key)) << key;
    // Unfit values alone don't make the file corrupt, so it stays in place and the good entries
    // load.
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, WithoutAFileTheStoreLivesInMemory) {
    PreferenceStore s;
    s.open("");
    s.setInt("a", 1);
    // With no file to write, save() still reports success, so callers need no special case for a
    // store in memory.
    EXPECT_TRUE(s.save());
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace q3d
