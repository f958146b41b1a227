/*
 * Compiles one SQL text and carries typed values in and out of it. The constructor prepares; after
 * checking prepared(), a caller binds, steps until SQLITE_DONE and reads the columns after each
 * SQLITE_ROW, with reset() before another bind. Failures leave their text in error_. The
 * connection is borrowed and must stay open meanwhile.
 */
#include "platform/sqlite/Statement.h"

#include <type_traits>

namespace q3d::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed because a string_view need not end in a zero. Only the first statement
    // of the text is compiled.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    } else if (stmt_ == nullptr) {
        // Blank or comment-only text compiles without error but yields no statement.
        error_ = "empty statement";
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::bind(const SqlParams& params) {
    // SQLite would silently treat a missing value as NULL, so a wrong count is refused before
    // anything is bound.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_)) {
        error_ = "statement expects " + std::to_string(sqlite3_bind_parameter_count(stmt_)) +
                 " parameters, got " + std::to_string(params.size());
        return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int index = static_cast<int>(i) + 1;
        const int rc = std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    return sqlite3_bind_null(stmt_, index);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    return sqlite3_bind_int64(stmt_, index, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    return sqlite3_bind_double(stmt_, index, v);
                } else {
                    // SQLITE_TRANSIENT makes SQLite copy the text, so params need not outlive this
                    // call.
                    return sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()),
                                             SQLITE_TRANSIENT);
                }
            },
            params[i]);
        if (rc != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

int Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    return rc;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the old values bound; this clears them to NULL.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int i) const {
    const char* name = sqlite3_column_name(stmt_, i);
    return name ? name : "";
}

SqlValue Statement::column(int i) const {
    // The type is that of the value in the current row, not the column's declared one.
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, i);
        case SQLITE_NULL:
            return nullptr;
        // Text and blobs both end up as strings. The text is fetched before its size, since
        // fetching may convert the value and change its length.
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
        }
    }
}

}  // namespace q3d::sqlite
