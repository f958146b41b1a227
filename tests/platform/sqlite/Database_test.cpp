/*
 * Runs the typed database layer against real SQLite files, from creating and widening tables
 * through bound inserts and mapped queries to rollback, errors and file damage. SetUp gives a test
 * an empty directory with one open database, and TearDown closes and deletes it, so no rows pass
 * between tests. The structs at the top describe tables through their name, primary key and field
 * list, and the Database templates are called with them. Outcomes are checked through DbResult,
 * which tests as true on success and carries an error text and a fault kind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/orm.h"

namespace q3d {
namespace {

// Mixes an int, text, a 64-bit integer and a date, so one row covers the different conversions.
// The column "when" is an SQL keyword, so handwritten SQL has to put it in double quotes.
struct Item {
    int id = 0;
    std::string name;
    std::int64_t big = 0;
    DateTime when;
    static constexpr std::string_view tableName = "Item";
    static constexpr std::string_view primaryKey = "id";
    Q3D_FIELDS(Item, id, name, big, when)
};

// The same table as an older release knew it: one column fewer.
struct ItemV1 {
    int id = 0;
    std::string name;
    // Must stay equal to Item::tableName: the migration test creates the table through this struct
    // and then widens it through Item.
    static constexpr std::string_view tableName = "Item";
    static constexpr std::string_view primaryKey = "id";
    Q3D_FIELDS(ItemV1, id, name)
};

struct Keyed {
    std::string key;
    // The default is not zero, so a field that a query left alone (7) can be told from one that
    // was read as 0 or cleared.
    int value = 7;
    static constexpr std::string_view tableName = "Keyed";
    static constexpr std::string_view primaryKey = "key";
    Q3D_FIELDS(Keyed, key, value)
};

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two checkouts testing at once out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("q3d_sqlite_" + std::to_string(getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run with the same process id may have left; old rows would
        // break the row counts and the expected user version 0.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on an
        // open database.
        ASSERT_TRUE(db.open(dir / "t.sqlite"));
    }
    void TearDown() override {
        // Closes first, so that SQLite has let go of the file before its directory is deleted.
        db.close();
        std::filesystem::remove_all(dir);
    }
    std::vector<std::string> columns(const std::string& table) {
        std::vector<std::string> names;
        EXPECT_TRUE(db.query("PRAGMA table_info(" + table + ")", {}, [&](const SqlRow& row) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row.name(i) == "name") names.push_back(std::get<std::string>(row.value(i)));
            }
        }));
        return names;
    }

    std::filesystem::path dir;
    Database db;
};

TEST_F(DatabaseTest, CreateTableAddsMissingColumnsAndKeepsExistingRows) {
    ASSERT_TRUE(db.createTable<ItemV1>());
    ASSERT_TRUE(db.insert(ItemV1{1, "old"}));
    // Adds a column that neither struct has, to show that widening the table leaves unknown
    // columns in place.
    ASSERT_TRUE(db.execute("ALTER TABLE Item ADD COLUMN legacy text"));

    ASSERT_TRUE(db.createTable<Item>());

    // SQLite appends added columns at the end, so "legacy" comes before the two that
    // createTable<Item> adds. A table that had been dropped and rebuilt would lose "legacy" and
    // this order.
    EXPECT_EQ(columns("Item"), (std::vector<std::string>{"id", "name", "legacy", "big", "when"}));
    const auto rows = db.query<Item>("SELECT * FROM Item");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].name, "old");
    EXPECT_EQ(rows[0].big, 0);  // the new column is NULL: the field keeps its default
}

TEST_F(DatabaseTest, CreateTableTwiceChangesNothing) {
    ASSERT_TRUE(db.createTable<Item>());
    ASSERT_TRUE(db.insert(Item{1, "a", 5, DateTime(2024, 5, 6, 7, 8, 9)}));
    ASSERT_TRUE(db.createTable<Item>());
    EXPECT_EQ(db.query<Item>("SELECT * FROM Item").size(), 1u);
}

TEST_F(DatabaseTest, InsertReplaceUpdateDeleteDropByPrimaryKey) {
    ASSERT_TRUE(db.createTable<Keyed>());
    ASSERT_TRUE(db.insert(Keyed{"a", 1}));
    // Traces key "a" from here: 1 is stored, 2 is refused, 3 replaces the row. Key "b" goes from 4
    // to 5 by update.
    EXPECT_FALSE(db.insert(Keyed{"a", 2}));  // the key exists
    ASSERT_TRUE(db.insertOrReplace(Keyed{"a", 3}));
    ASSERT_TRUE(db.insertOrReplace(Keyed{"b", 4}));
    ASSERT_TRUE(db.update(Keyed{"b", 5}));
    // An update that matches no row still counts as success and must not insert one; the row count
    // of 2 below checks that.
    ASSERT_TRUE(db.update(Keyed{"missing", 9}));  // no such row: nothing happens

    auto rows = db.query<Keyed>("SELECT * FROM Keyed ORDER BY key");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value, 3);
    EXPECT_EQ(rows[1].value, 5);

    // deleteAll empties the table but keeps it, so the query after it still has a table to read;
    // dropTable removes the table itself.
    ASSERT_TRUE(db.deleteAll<Keyed>());
    EXPECT_TRUE(db.query<Keyed>("SELECT * FROM Keyed").empty());
    ASSERT_TRUE(db.dropTable<Keyed>());
    EXPECT_FALSE(db.tableExists("Keyed"));
}

TEST_F(DatabaseTest, ValuesAreBoundNeverPartOfTheStatement) {
    ASSERT_TRUE(db.createTable<Keyed>());
    const std::string hostile = "x'; DROP TABLE Keyed; --";
    ASSERT_TRUE(db.insert(Keyed{hostile, 1}));
    // Were the value pasted into the SQL, its quote would end the literal and the DROP would
    // follow. Bound to the placeholder, it is compared as plain text and finds its own row.
    const auto found = db.queryFirst<Keyed>("SELECT * FROM Keyed WHERE key = ?", {hostile}).row;
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, hostile);
    EXPECT_TRUE(db.tableExists("Keyed"));
}

TEST_F(DatabaseTest, QueryMapsColumnsByNameIgnoringUnknownOnes) {
    ASSERT_TRUE(db.createTable<Keyed>());
    ASSERT_TRUE(db.insert(Keyed{"k", 11}));
    // value is not selected (keeps its default 7); extra is no field.
    const auto row = db.queryFirst<Keyed>("SELECT 42 AS extra, key FROM Keyed").row;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->key, "k");
    EXPECT_EQ(row->value, 7);
}

TEST_F(DatabaseTest, DateTimesAndBigIntegersRoundTripAsTextAndInteger) {
    ASSERT_TRUE(db.createTable<Item>());
    const DateTime when(2025, 12, 31, 23, 59, 58);
    // 9,000,000,000,000 is far beyond the 32-bit range, so a conversion through int anywhere on
    // the way would change it.
    ASSERT_TRUE(db.insert(Item{1, "", 9'000'000'000'000LL, when}));
    std::string text;
    // Reads the raw cells instead of mapping to Item, to pin the stored form: text for the date
    // and SQLite's integer class for the number. A round trip alone would not show a change of
    // format.
    ASSERT_TRUE(db.query("SELECT \"when\", typeof(big) FROM Item", {}, [&](const SqlRow& r) {
        text = std::get<std::string>(r.value(0)) + "|" + std::get<std::string>(r.value(1));
    }));
    EXPECT_EQ(text, "2025-12-31 23:59:58|integer");
    const auto back = db.queryFirst<Item>("SELECT * FROM Item").row;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->when, when);
    EXPECT_EQ(back->big, 9'000'000'000'000LL);
}

TEST_F(DatabaseTest, NullTextReadsAsTheFieldDefault) {
    ASSERT_TRUE(db.createTable<Keyed>());
    // Written as plain SQL because Keyed::value is an int and can't hold a NULL to insert.
    ASSERT_TRUE(db.execute("INSERT INTO Keyed (key, value) VALUES ('n', NULL)"));
    const auto row = db.queryFirst<Keyed>("SELECT * FROM Keyed").row;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value, 7);
}

TEST_F(DatabaseTest, UserVersionIsReadAndWritten) {
    // A new SQLite file starts with user version 0.
    EXPECT_EQ(db.userVersion(), 0);
    ASSERT_TRUE(db.setUserVersion(5));
    EXPECT_EQ(db.userVersion(), 5);
}

TEST_F(DatabaseTest, FailedTransactionRollsBackEverything) {
    ASSERT_TRUE(db.createTable<Keyed>());
    ASSERT_TRUE(db.insert(Keyed{"keep", 1}));
    // The callback's returned DbResult decides the outcome: a failed one undoes the work and is
    // handed back to the caller. Each step runs only if the one before succeeded, so the first
    // error is the one reported.
    const DbResult r = db.transaction([&] {
        DbResult step = db.dropTable<Keyed>();
        if (step) step = db.createTable<Keyed>();
        // The first "a" goes in and the second breaks the primary key. The rollback has to undo
        // that first row and also the drop and re-creation of the table, which SQLite keeps inside
        // the transaction.
        if (step) step = db.insertAll(std::vector<Keyed>{{"a", 1}, {"a", 2}});  // duplicate key fails
        return step;
    });
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("UNIQUE"), std::string::npos) << r.error;
    const auto rows = db.query<Keyed>("SELECT * FROM Keyed");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "keep");
}

TEST_F(DatabaseTest, ErrorsComeBackAsStatusNotExceptions) {
    const DbResult bad = db.execute("SELEKT nonsense");
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.error.empty());
    // SQLite alone would read an unbound placeholder as NULL, so the mismatch has to be caught
    // before the statement runs.
    EXPECT_FALSE(db.execute("SELECT ?", {}));  // parameter count mismatch
    // This form returns only the rows, so a failure looks like an empty result; use a form with a
    // status where the difference matters.
    EXPECT_TRUE(db.query<Keyed>("SELECT * FROM NoSuchTable").empty());
    Database closed;
    EXPECT_FALSE(closed.execute("SELECT 1"));
}

TEST_F(DatabaseTest, AStatementThatFailsAfterSomeRowsGivesNoneNotAPartialList) {
    ASSERT_TRUE(db.createTable<Item>());
    ASSERT_TRUE(db.insertAll(std::vector<Item>{
        {1, "a", 1, {}}, {2, "b", 2, {}}, {3, "c", std::numeric_limits<std::int64_t>::min(), {}}}));
    // abs() of the smallest integer overflows: SQLite fails at the third row, after two.
    const char* sql = "SELECT id, abs(big) AS big FROM Item ORDER BY id";
    std::vector<Item> rows;
    // Two rows were readable before the failure. This form reports the error, and the one below
    // drops those rows rather than returning a short list.
    EXPECT_FALSE(db.query(rows, sql));
    EXPECT_TRUE(db.query<Item>(sql).empty());
}

TEST_F(DatabaseTest, TheFirstRowTellsAReadErrorFromNoRow) {
    ASSERT_TRUE(db.createTable<Keyed>());
    // An empty row alone is ambiguous: result is true when the query ran and found nothing, and
    // false when it could not run.
    const auto none = db.queryFirst<Keyed>("SELECT * FROM Keyed");
    EXPECT_TRUE(none.result);
    EXPECT_FALSE(none.row);
    const auto broken = db.queryFirst<Keyed>("SELECT * FROM NoSuchTable");
    EXPECT_FALSE(broken.result);
    EXPECT_FALSE(broken.row);
}

TEST_F(DatabaseTest, QuickCheckFindsAGarbledPageThatOpeningDoesNot) {
    ASSERT_TRUE(db.createTable<Item>());
    std::vector<Item> rows;
    // The names alone take 400 * 100 = 40,000 bytes, so the table spreads over many 4096-byte
    // pages and the damage below hits one in use.
    for (int i = 1; i <= 400; ++i) rows.push_back(Item{i, std::string(100, 'a'), i, DateTime(2025, 1, 1)});
    ASSERT_TRUE(db.insertAll(rows));
    EXPECT_TRUE(db.quickCheck());
    // Closed before the file is edited, so the reopened database reads the page from disk and not
    // from its cache.
    db.close();
    {
        // Page 3 onwards holds the rows; a run of garbage lands inside one of them.
        std::fstream f(dir / "t.sqlite", std::ios::in | std::ios::out | std::ios::binary);
        // Offset 12,296 is 8 bytes into the fourth 4096-byte page. The first page, with the file
        // header and schema, stays whole, which is why the reopening below succeeds. The stream is
        // opened with both in and out because out alone would empty the file.
        f.seekp(4096 * 3 + 8);
        const std::string garbage(600, '\xA5');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    ASSERT_TRUE(db.open(dir / "t.sqlite"));
    const DbResult check = db.quickCheck();
    EXPECT_FALSE(check);
    EXPECT_EQ(check.fault, DbFault::Damaged);
}

TEST_F(DatabaseTest, FileThatIsNotADatabaseFailsToOpen) {
    const auto path = dir / "garbage.sqlite";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // open() reads it.
    std::ofstream(path) << "this is not a database file, just text that is long enough to have a header";
    Database other;
    EXPECT_FALSE(other.open(path));
    EXPECT_FALSE(other.isOpen());
}

}  // namespace
}  // namespace q3d
