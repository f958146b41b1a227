/*
 * Runs each piece of work as one SQLite transaction, on the single writing connection or on a
 * pooled read-only one. transaction() holds the mutex for the whole call, while read() takes a
 * connection from the pool and gives it back whether work succeeds or throws. Inside, query()
 * finds or prepares the statement, binds the values, steps through the rows and copies them out,
 * so the results outlive the statement.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <map>

namespace kova {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw SqlError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

// Prepared statements are cached by their text: the same few statements run all day.
class SqliteDatabase::Connection final : public SqlConnection {
  public:
    Connection(const std::string& path, bool writer) {
        const int flags = (writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                          SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and it has to be closed. The
            // message belongs to that handle, so it is copied first.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw SqlError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        // Pages are read through a shared mapping rather than a read call each, which under
        // many readers costs more than the queries.
        pragma("PRAGMA mmap_size=268435456");
        if (!writer) return;
        // WAL with NORMAL sync: a committed save survives the process being killed; only a
        // power loss can take the last commits back.
        pragma("PRAGMA journal_mode=WAL");
        pragma("PRAGMA synchronous=NORMAL");
    }
    ~Connection() override {
        // sqlite3_close refuses a connection that still has unfinalised statements, so these go
        // first.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs work between BEGIN and COMMIT; rolls back and rethrows when it throws.
    void inTransaction(const char* begin, const std::function<void(SqlConnection&)>& work) {
        exec(begin);
        try {
            work(*this);
            exec("COMMIT");
        } catch (...) {
            // Also reached when COMMIT fails. The result is ignored, so a failed rollback cannot
            // replace the exception being rethrown.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    SqlRows query(const std::string& sql, const SqlParams& params) override {
        sqlite3_stmt* stmt = prepare(sql);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLite numbers parameters from 1, so params[0] binds to the first "?".
        for (std::size_t i = 0; i < params.size(); ++i) bind(stmt, static_cast<int>(i + 1), params[i]);
        SqlRows rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                sqlite3_reset(stmt);
                fail(db_, "statement failed");
            }
            SqlRow row;
            const int n = sqlite3_column_count(stmt);
            row.columns.reserve(n);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.columns.emplace_back(std::nullopt);
                } else {
                    // The text is asked for before the length, because the call may convert the
                    // value: an integer 42 becomes "42", and the length is then 2.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.columns.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(stmt);
        return rows;
    }

    // Transactions are serialised already.
    void lockKey(const std::string&) override {}

  private:
    void pragma(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return;
        const std::string message = sqlite3_errmsg(db_);
        // Called from the constructor, and no destructor runs after a throw there, so the handle
        // is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(std::string(sql) + ": " + message);
    }

    sqlite3_stmt* prepare(const std::string& sql) {
        if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
            fail(db_, "cannot prepare");
        // Entries stay until the connection closes, so varying values belong in params: each new
        // SQL text adds a statement.
        cache_.emplace(sql, stmt);
        return stmt;
    }

    void bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(value)) {
            rc = sqlite3_bind_null(stmt, index);
        } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(stmt, index, *i);
        } else {
            const std::string& s = std::get<std::string>(value);
            // SQLITE_TRANSIENT makes SQLite take its own copy, so value need not outlive the call.
            rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail(db_, "cannot bind");
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};

// writer_ is declared before readers_, so the file exists and is in WAL mode before the pool is
// built; a read-only connection could not create it.
SqliteDatabase::SqliteDatabase(const std::string& path, std::size_t readers)
    : writer_(std::make_unique<Connection>(path, true)),
      readers_(std::make_unique<ConnectionPool<Connection>>(
          readers, [path] { return std::make_unique<Connection>(path, false); })) {}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::transaction(const std::function<void(SqlConnection&)>& work) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at once, so work that reads first cannot fail later on the
    // step up to writing. work must not call transaction() on the same database, as mutex_ is not
    // recursive.
    writer_->inTransaction("BEGIN IMMEDIATE", work);
}

void SqliteDatabase::read(const std::function<void(SqlConnection&)>& work) {
    auto c = readers_->take();
    try {
        c->inTransaction("BEGIN", work);
    } catch (...) {
        readers_->give(std::move(c));
        throw;
    }
    readers_->give(std::move(c));
}

}  // namespace kova
