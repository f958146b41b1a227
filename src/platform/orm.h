#pragma once
// Record mapper over SQLite. A record declares its table once:
//
//   struct AppVersions {
//       std::string ver; ...
//       static constexpr std::string_view tableName = "AppVersions";
//       static constexpr std::string_view primaryKey = "ver";
//       Q3D_FIELDS(AppVersions, ver, ...)      // platform/fields.h
//   };
//
// Column types follow the field types: 32- and 64-bit integers and bools are INTEGER
// columns, texts TEXT (NULL allowed), doubles REAL, date-times TEXT "yyyy-MM-dd HH:mm:ss".
// Values always travel as bound parameters; SQL text never carries outside input.
// Nothing here throws: every operation returns a DbResult, and a failure is also written to
// the debug log with the statement that failed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/datetime.h"
#include "platform/fields.h"

namespace q3d {

// A value bound to a parameter or read from a column; nullptr is SQL NULL.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;

enum class SqlType { Integer, Real, Text };

struct SqlColumn {
    std::string name;
    SqlType type = SqlType::Text;
    bool primaryKey = false;
};

// What kind of fault a failed operation met, for the message the player is given.
enum class DbFault { None, DiskFull, ReadOnly, Damaged, Other };

struct [[nodiscard]] DbResult {
    bool ok = true;
    std::string error;  // SQLite's message when !ok
    DbFault fault = DbFault::None;

    explicit operator bool() const { return ok; }
    static DbResult success() { return {}; }
    static DbResult failure(std::string message, DbFault fault = DbFault::Other) {
        return {false, std::move(message), fault};
    }
};

// The first row of a statement: a read that failed is an error, never "no row".
template <class T>
struct [[nodiscard]] DbLookup {
    DbResult result;
    std::optional<T> row;
};

// One result row, valid only inside the row callback of Database::query.
class SqlRow {
  public:
    SqlRow(const std::vector<std::string>& names, const std::vector<SqlValue>& values)
        : names_(names), values_(values) {}
    std::size_t size() const { return values_.size(); }
    const std::string& name(std::size_t i) const { return names_[i]; }
    const SqlValue& value(std::size_t i) const { return values_[i]; }

  private:
    const std::vector<std::string>& names_;
    const std::vector<SqlValue>& values_;
};

namespace orm {

// Conversion of one field type to and from its column. A value of the wrong kind leaves
// the field as it was.
template <class T>
struct Column;

template <class T>
requires std::is_integral_v<T>
struct Column<T> {
    static constexpr SqlType type = SqlType::Integer;
    static SqlValue toSql(T v) { return static_cast<std::int64_t>(v); }
    static void fromSql(const SqlValue& v, T& out) {
        if (const auto* i = std::get_if<std::int64_t>(&v)) out = static_cast<T>(*i);
        if (const auto* d = std::get_if<double>(&v)) out = static_cast<T>(*d);
    }
};

template <>
struct Column<double> {
    static constexpr SqlType type = SqlType::Real;
    static SqlValue toSql(double v) { return v; }
    static void fromSql(const SqlValue& v, double& out) {
        if (const auto* d = std::get_if<double>(&v)) out = *d;
        if (const auto* i = std::get_if<std::int64_t>(&v)) out = static_cast<double>(*i);
    }
};

template <>
struct Column<std::string> {
    static constexpr SqlType type = SqlType::Text;
    static SqlValue toSql(const std::string& v) { return v; }
    static void fromSql(const SqlValue& v, std::string& out) {
        if (const auto* s = std::get_if<std::string>(&v)) out = *s;
        if (const auto* i = std::get_if<std::int64_t>(&v)) out = std::to_string(*i);
    }
};

// Date-times are text "yyyy-MM-dd HH:mm:ss", so statements compare them as text.
template <>
struct Column<DateTime> {
    static constexpr SqlType type = SqlType::Text;
    static SqlValue toSql(const DateTime& v) { return v.toString(); }
    static void fromSql(const SqlValue& v, DateTime& out) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            if (auto parsed = DateTime::parse(*s)) out = *parsed;
        }
    }
};

template <class T>
struct Column<std::optional<T>> {
    static constexpr SqlType type = Column<T>::type;
    static SqlValue toSql(const std::optional<T>& v) { return v ? Column<T>::toSql(*v) : SqlValue(nullptr); }
    static void fromSql(const SqlValue& v, std::optional<T>& out) {
        T value{};
        Column<T>::fromSql(v, value);
        out = value;
    }
};

template <class T>
concept Record = requires {
    { T::tableName } -> std::convertible_to<std::string_view>;
    { T::primaryKey } -> std::convertible_to<std::string_view>;
};

}  // namespace orm

class Database {
  public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file read-write, creating it when missing (or, readOnly, an existing file
    // that is never written). A file that is not a database fails here (the header is
    // checked), not at the first statement.
    DbResult open(const std::filesystem::path& file, bool readOnly = false);
    void close();
    bool isOpen() const;

    // Runs one statement with its parameters bound in order; rows it returns are ignored.
    DbResult execute(std::string_view sql, const SqlParams& params = {});
    // Runs one statement and calls onRow for every row.
    DbResult query(std::string_view sql, const SqlParams& params,
                   const std::function<void(const SqlRow&)>& onRow);
    // Runs body inside BEGIN/COMMIT; rolls back when body (or the commit) fails.
    DbResult transaction(const std::function<DbResult()>& body);

    // PRAGMA quick_check: every page and index is readable and consistent. A failure names
    // the first problem found.
    DbResult quickCheck();
    int userVersion();  // PRAGMA user_version; 0 when it cannot be read
    DbResult setUserVersion(int version);

    bool tableExists(std::string_view table);
    // Creates the table when missing; otherwise adds every column it lacks. Existing
    // columns are never dropped or retyped.
    DbResult ensureTable(std::string_view table, std::span<const SqlColumn> columns);
    DbResult dropTable(std::string_view table);
    DbResult deleteAll(std::string_view table);
    // INSERT [OR REPLACE] of one row; values in the order of columns.
    DbResult insertRow(std::string_view table, std::span<const SqlColumn> columns,
                       const std::vector<SqlValue>& values, bool orReplace);
    // INSERT [OR REPLACE] of many rows through one prepared statement, in one transaction.
    DbResult insertRows(std::string_view table, std::span<const SqlColumn> columns,
                        const std::vector<std::vector<SqlValue>>& rows, bool orReplace);
    // UPDATE of the row whose primary-key column equals its value in values.
    DbResult updateRow(std::string_view table, std::span<const SqlColumn> columns,
                       const std::vector<SqlValue>& values);

    // ---- typed records ----
    template <orm::Record T>
    DbResult createTable() {
        return ensureTable(T::tableName, columnsOf<T>());
    }
    template <orm::Record T>
    DbResult dropTable() {
        return dropTable(T::tableName);
    }
    template <orm::Record T>
    DbResult deleteAll() {
        return deleteAll(T::tableName);
    }
    template <orm::Record T>
    DbResult insert(const T& row) {
        return insertRow(T::tableName, columnsOf<T>(), valuesOf(row), false);
    }
    template <orm::Record T>
    DbResult insertOrReplace(const T& row) {
        return insertRow(T::tableName, columnsOf<T>(), valuesOf(row), true);
    }
    template <orm::Record T>
    DbResult update(const T& row) {
        return updateRow(T::tableName, columnsOf<T>(), valuesOf(row));
    }
    // Inserts all rows in one transaction: all or none.
    template <orm::Record T>
    DbResult insertAll(const std::vector<T>& rows, bool orReplace = false) {
        std::vector<std::vector<SqlValue>> values;
        values.reserve(rows.size());
        for (const T& row : rows) values.push_back(valuesOf(row));
        return insertRows(T::tableName, columnsOf<T>(), values, orReplace);
    }

    // Typed query: columns are matched to fields by name; unknown columns are ignored and
    // fields without a column (or with NULL) keep their defaults.
    template <class T>
    DbResult query(std::vector<T>& out, std::string_view sql, const SqlParams& params = {}) {
        RowReader<T> reader;
        return query(sql, params, [&](const SqlRow& row) { out.push_back(reader.read(row)); });
    }
    // Same, returning the rows; a failure is logged and gives no rows.
    template <class T>
    std::vector<T> query(std::string_view sql, const SqlParams& params = {}) {
        std::vector<T> out;
        // A statement that fails after some rows gives none, not a partial list.
        if (!query(out, sql, params)) out.clear();
        return out;
    }
    template <class T>
    DbLookup<T> queryFirst(std::string_view sql, const SqlParams& params = {}) {
        std::vector<T> rows;
        DbLookup<T> found{query(rows, sql, params), std::nullopt};
        if (found.result && !rows.empty()) found.row = std::move(rows.front());
        return found;
    }

    template <orm::Record T>
    static std::vector<SqlColumn> columnsOf() {
        std::vector<SqlColumn> cols;
        forEachField<T>([&](std::string_view name, auto member) {
            using F = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
            cols.push_back({std::string(name), orm::Column<F>::type, name == T::primaryKey});
        });
        return cols;
    }

    template <class T>
    static std::vector<SqlValue> valuesOf(const T& row) {
        std::vector<SqlValue> values;
        forEachField<T>([&](std::string_view, auto member) {
            using F = std::remove_cvref_t<decltype(row.*member)>;
            values.push_back(orm::Column<F>::toSql(row.*member));
        });
        return values;
    }

    // Maps rows of one statement to records. The column-to-field match is made once, on the
    // first row, since every row of a statement has the same columns.
    template <class T>
    class RowReader {
      public:
        T read(const SqlRow& row) {
            if (setters_.empty()) match(row);
            T record{};
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (setters_[i] && !std::holds_alternative<std::nullptr_t>(row.value(i))) {
                    setters_[i](record, row.value(i));
                }
            }
            return record;
        }

      private:
        using Setter = void (*)(T&, const SqlValue&);
        void match(const SqlRow& row) {
            setters_.assign(row.size(), nullptr);
            for (std::size_t i = 0; i < row.size(); ++i) {
                std::size_t k = 0;
                forEachField<T>([&](std::string_view name, auto) {
                    if (name == row.name(i) && !setters_[i]) setters_[i] = setterAt(k);
                    ++k;
                });
            }
        }
        template <std::size_t... K>
        static Setter setterAt(std::size_t k, std::index_sequence<K...>) {
            static constexpr Setter table[] = {&set<K>...};
            return table[k];
        }
        static Setter setterAt(std::size_t k) {
            return setterAt(k, std::make_index_sequence<fieldCount<T>()>{});
        }
        template <std::size_t K>
        static void set(T& record, const SqlValue& value) {
            constexpr auto member = std::get<K>(T::fields()).member;
            using F = std::remove_cvref_t<decltype(record.*member)>;
            orm::Column<F>::fromSql(value, record.*member);
        }
        std::vector<Setter> setters_;
    };

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace q3d
