/*
 * Runs SQL for the game over one sqlite3 connection and turns each SQLite error into a logged
 * DbResult carrying a DbFault. The table and row methods build SQL text from column declarations
 * and hand it to execute, which is query without a row callback; query prepares a Statement,
 * binds, steps and passes rows on. Batch inserts step their own Statement inside transaction.
 * Names are quoted into the text while row values travel as bound parameters. A connection must be
 * opened first: without one, calls that return a DbResult fail with "database is not open".
 */
#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/log.h"
#include "platform/orm.h"
#include "platform/sqlite/Statement.h"

namespace q3d {

namespace {

// Identifiers come from record declarations, never from outside input; quoting keeps
// names that happen to be keywords ("desc", "type") valid.
std::string sqlName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        // A quote inside a name is doubled, the SQL escape for it: a"b becomes "a""b", so it
        // cannot end the identifier early.
        if (c == '"') out += '"';
    }
    return out + "\"";
}

const char* typeName(SqlType type) {
    switch (type) {
        case SqlType::Integer:
            return "integer";
        case SqlType::Real:
            return "real";
        case SqlType::Text:
            break;
    }
    return "text";
}

// Gives, for an integer key called id, the text "id" integer primary key not null. SQLite makes a
// column declared exactly this way an alias of the rowid.
std::string columnDefinition(const SqlColumn& c) {
    std::string def = sqlName(c.name) + " " + typeName(c.type);
    if (c.primaryKey) def += " primary key not null";
    return def;
}

// SQLite matches column names without regard to case, so ensureTable has to as well: adding
// "score" beside an existing "Score" would be refused as a duplicate. Names of different length
// compare unequal. The casts are needed because tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

DbFault faultOf(int code) {
    // The low byte of an extended result code is its primary code: 1032, a read-only variant, is 4
    // * 256 + 8, and the mask leaves 8, SQLITE_READONLY.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return DbFault::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return DbFault::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return DbFault::Damaged;
        default:
            return DbFault::Other;
    }
}

DbResult failed(std::string_view sql, std::string message, DbFault fault = DbFault::Other) {
    log::error("SQLite error: " + message + " in: " + std::string(sql));
    return DbResult::failure(std::move(message), fault);
}

// The fault of the connection's last failed call.
DbResult failed(sqlite3* db, std::string_view sql, std::string message) {
    // The code is read from the connection, so call this before another SQLite call on it can
    // replace the error.
    return failed(sql, std::move(message), db ? faultOf(sqlite3_extended_errcode(db)) : DbFault::Other);
}

}  // namespace

// The connection's state, held by pointer so that a move hands it over whole. A moved-from
// Database has no Impl at all, which is why the methods test impl_ before using it.
struct Database::Impl {
    sqlite3* db = nullptr;
    // Number of transactions now running, one inside the other; it also numbers the next
    // savepoint.
    int savepointDepth = 0;
};

Database::Database() : impl_(std::make_unique<Impl>()) {}
Database::~Database() {
    if (impl_) close();
}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept {
    // Without this test, self-assignment would close the connection it is meant to keep.
    if (this != &other) {
        if (impl_) close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

// Drops any earlier connection first, and leaves the database closed on failure. A missing file is
// created unless readOnly is set, in which case opening it fails.
DbResult Database::open(const std::filesystem::path& file, bool readOnly) {
    if (!impl_) impl_ = std::make_unique<Impl>();  // a moved-from database can be opened again
    close();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.c_str(), &impl_->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails. It holds the message, so the
        // text is copied before close() releases it; without a handle only the generic text for
        // the code is left.
        std::string message = impl_->db ? sqlite3_errmsg(impl_->db) : sqlite3_errstr(rc);
        close();
        return failed("open " + file.string(), message, faultOf(rc));
    }
    // SQLite reads the header lazily; touch the schema so a file that is not a database
    // is reported now.
    if (auto r = execute("SELECT count(*) FROM sqlite_master"); !r) {
        close();
        return r;
    }
    return DbResult::success();
}

void Database::close() {
    if (!impl_) return;
    if (impl_->db) sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
    impl_->savepointDepth = 0;
}

bool Database::isOpen() const { return impl_ && impl_->db != nullptr; }

// Runs one statement to its end and calls onRow for each row as it is stepped. A failure midway is
// returned after earlier rows have already been delivered, so callers must check the result before
// relying on what they collected.
DbResult Database::query(std::string_view sql, const SqlParams& params,
                         const std::function<void(const SqlRow&)>& onRow) {
    if (!isOpen()) return failed(sql, "database is not open");
    sqlite::Statement stmt(impl_->db, sql);
    if (!stmt.prepared() || !stmt.bind(params)) return failed(impl_->db, sql, stmt.error());
    std::vector<std::string> names;
    std::vector<SqlValue> values;
    for (int rc = stmt.step();; rc = stmt.step()) {
        if (rc == SQLITE_DONE) return DbResult::success();
        if (rc != SQLITE_ROW) return failed(impl_->db, sql, stmt.error());
        // Rows nobody wants are still stepped over, so the statement completes and a late error is
        // still reported.
        if (!onRow) continue;
        // Column names are the same for the whole result, so they are fetched once, at the first
        // row.
        if (names.empty()) {
            for (int i = 0; i < stmt.columnCount(); ++i) names.push_back(stmt.columnName(i));
        }
        values.clear();
        for (int i = 0; i < stmt.columnCount(); ++i) values.push_back(stmt.column(i));
        onRow(SqlRow(names, values));
    }
}

DbResult Database::execute(std::string_view sql, const SqlParams& params) { return query(sql, params, {}); }

// Runs body inside a savepoint and keeps its changes only if it succeeds. The outermost call opens
// q3d_0 and one nested in it q3d_1; a failure inside undoes q3d_1 alone, and the outer body
// decides by its own result whether q3d_0 survives. Releasing the outermost savepoint is what
// commits, when no other transaction is open around it.
DbResult Database::transaction(const std::function<DbResult()>& body) {
    if (!isOpen()) return failed("transaction", "database is not open");
    // Savepoints nest, so a transaction may run inside another one.
    const std::string name = "q3d_" + std::to_string(impl_->savepointDepth);
    if (auto r = execute("SAVEPOINT " + name); !r) return r;
    ++impl_->savepointDepth;
    DbResult result = body();
    // A release that fails turns the result into a failure, so the changes are then rolled back
    // below.
    if (result) result = execute("RELEASE " + name);
    if (!result) {
        // The caller hears of the body's failure and of any failure to undo it.
        if (auto undo = execute("ROLLBACK TO " + name); !undo)
            result.error += "; rollback failed: " + undo.error;
        // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; the release
        // takes it off.
        if (auto done = execute("RELEASE " + name); !done) result.error += "; release failed: " + done.error;
    }
    --impl_->savepointDepth;
    return result;
}

// The argument 1 stops the check at the first problem. A sound file yields the single row "ok";
// any other text becomes the error message with the fault Damaged. A check that could not run
// returns its own failure instead.
DbResult Database::quickCheck() {
    std::string problem;
    DbResult r = query("PRAGMA quick_check(1)", {}, [&](const SqlRow& row) {
        if (const auto* text = std::get_if<std::string>(&row.value(0)); text && *text != "ok")
            problem = *text;
    });
    if (!r) return r;
    if (!problem.empty()) return failed("PRAGMA quick_check", problem, DbFault::Damaged);
    return DbResult::success();
}

// Returns 0 when the read fails, which is also what SQLite reports for a database whose version
// was never set.
int Database::userVersion() {
    int version = 0;
    const DbResult read = query("PRAGMA user_version", {}, [&](const SqlRow& row) {
        if (row.size() > 0) {
            if (const auto* v = std::get_if<std::int64_t>(&row.value(0))) version = static_cast<int>(*v);
        }
    });
    return read ? version : 0;
}

DbResult Database::setUserVersion(int version) {
    // PRAGMA takes no bound parameters; the value is an int formatted here.
    return execute("PRAGMA user_version=" + std::to_string(version));
}

// Compares without case, as SQLite does for table names. A failed read also answers false.
bool Database::tableExists(std::string_view table) {
    bool found = false;
    const DbResult read =
        query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
              {std::string(table)}, [&](const SqlRow&) { found = true; });
    return read && found;
}

// Creates the table, or adds the declared columns an existing one lacks. Columns that are no
// longer declared stay, and existing ones keep their type. Each ALTER stands alone: after a
// failure the columns already added remain unless an enclosing transaction undoes them, and
// another call picks up the rest.
DbResult Database::ensureTable(std::string_view table, std::span<const SqlColumn> columns) {
    if (!tableExists(table)) {
        std::string sql = "CREATE TABLE IF NOT EXISTS " + sqlName(table) + " (";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) sql += ", ";
            sql += columnDefinition(columns[i]);
        }
        return execute(sql + ")");
    }
    std::vector<std::string> existing;
    if (auto r = query("PRAGMA table_info(" + sqlName(table) + ")", {},
                       [&](const SqlRow& row) {
                           // table_info returns one row per column of the table, with several
                           // fields; only the field called "name" matters here.
                           for (std::size_t i = 0; i < row.size(); ++i) {
                               const auto* text = std::get_if<std::string>(&row.value(i));
                               if (row.name(i) == "name" && text) existing.push_back(*text);
                           }
                       });
        !r) {
        return r;
    }
    for (const SqlColumn& c : columns) {
        const bool present =
            std::any_of(existing.begin(), existing.end(), [&](const auto& e) { return sameName(e, c.name); });
        if (present) continue;
        // An added column can never be a key: SQLite cannot add a primary key later.
        SqlColumn added = c;
        added.primaryKey = false;
        // Rows already in the table hold NULL in the added column, since the definition gives no
        // default.
        if (auto r = execute("ALTER TABLE " + sqlName(table) + " ADD COLUMN " + columnDefinition(added));
            !r) {
            return r;
        }
    }
    return DbResult::success();
}

DbResult Database::dropTable(std::string_view table) {
    return execute("DROP TABLE IF EXISTS " + sqlName(table));
}

DbResult Database::deleteAll(std::string_view table) { return execute("DELETE FROM " + sqlName(table)); }

namespace {

// For the columns id and name this gives INSERT INTO "t" ("id", "name") VALUES (?, ?). Values must
// therefore be bound in column order. With orReplace, a row that clashes on a unique key is
// deleted and the new one takes its place.
std::string insertStatement(std::string_view table, std::span<const SqlColumn> columns, bool orReplace) {
    std::string names, marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + sqlName(columns[i].name);
        marks += i ? ", ?" : "?";
    }
    return std::string(orReplace ? "INSERT OR REPLACE INTO " : "INSERT INTO ") + sqlName(table) + " (" +
           names + ") VALUES (" + marks + ")";
}

}  // namespace

DbResult Database::insertRow(std::string_view table, std::span<const SqlColumn> columns,
                             const std::vector<SqlValue>& values, bool orReplace) {
    return execute(insertStatement(table, columns, orReplace), values);
}

// Inserts all rows or none: the statement is compiled once and run per row, and the first failure
// makes transaction undo the rows before it. The statement is finalized when the lambda returns,
// ahead of the release or rollback.
DbResult Database::insertRows(std::string_view table, std::span<const SqlColumn> columns,
                              const std::vector<std::vector<SqlValue>>& rows, bool orReplace) {
    if (!isOpen()) return failed(table, "database is not open");
    const std::string sql = insertStatement(table, columns, orReplace);
    return transaction([&] {
        sqlite::Statement stmt(impl_->db, sql);
        if (!stmt.prepared()) return failed(impl_->db, sql, stmt.error());
        for (const auto& values : rows) {
            if (!stmt.bind(values) || stmt.step() != SQLITE_DONE) return failed(impl_->db, sql, stmt.error());
            // SQLite refuses to bind to a statement that has been stepped and not reset.
            stmt.reset();
        }
        return DbResult::success();
    });
}

// Writes the non-key columns of the row whose key matches. Values run parallel to columns. With
// the key id first, then name and score, the text reads SET "name" = ?, "score" = ? WHERE "id" =
// ?, and the parameters are name, score, id. A key that matches no row still counts as success.
DbResult Database::updateRow(std::string_view table, std::span<const SqlColumn> columns,
                             const std::vector<SqlValue>& values) {
    std::string sets;
    SqlParams params;
    std::optional<SqlValue> key;
    std::string keyName;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].primaryKey) {
            key = values[i];
            keyName = columns[i].name;
            continue;
        }
        sets += (params.empty() ? "" : ", ") + sqlName(columns[i].name) + " = ?";
        params.push_back(values[i]);
    }
    // Without a key there would be no WHERE condition to limit the update to one row.
    if (!key) return failed(table, "update needs a primary key");
    // The key goes last because its placeholder follows those of the SET list, wherever the key
    // stands in columns.
    params.push_back(*key);
    return execute("UPDATE " + sqlName(table) + " SET " + sets + " WHERE " + sqlName(keyName) + " = ?",
                   params);
}

}  // namespace q3d
