#pragma once
// The one interface the backend's storage runs on: parameterised statements, rows of text,
// transactions. SQLite and PostgreSQL implement it; statements are written once, with "?"
// placeholders, in the SQL both understand. Values only ever travel as bound parameters.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kova {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

// One result row; a NULL column is nullopt.
struct SqlRow {
    std::vector<std::optional<std::string>> columns;
    const std::string& text(std::size_t i) const;  // "" for NULL
    std::int64_t integer(std::size_t i) const;     // 0 for NULL
};
using SqlRows = std::vector<SqlRow>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A session on the database. Used by one thread at a time.
class SqlConnection {
  public:
    virtual ~SqlConnection() = default;
    // Runs one statement; throws SqlError.
    virtual SqlRows query(const std::string& sql, const SqlParams& params = {}) = 0;
    void exec(const std::string& sql, const SqlParams& params = {}) { query(sql, params); }
    // Holds other transactions that lock the same key until this one ends (read-then-write
    // of one player's rows).
    virtual void lockKey(const std::string& key) = 0;
};

class SqlDatabase {
  public:
    virtual ~SqlDatabase() = default;
    // Runs work inside one transaction on a connection of its own; commits when work
    // returns, rolls back and rethrows when it throws. Safe from any thread.
    virtual void transaction(const std::function<void(SqlConnection&)>& work) = 0;
    // The same for work that only reads: a back-end may run many of these at once, beside
    // the writers.
    virtual void read(const std::function<void(SqlConnection&)>& work) { transaction(work); }
    virtual std::string kind() const = 0;  // "sqlite" or "postgresql"
};

// "postgresql://…" or "postgres://…" opens PostgreSQL, anything else is an SQLite file
// (created when missing). Throws SqlError.
std::unique_ptr<SqlDatabase> openDatabase(const std::string& target);

}  // namespace kova
