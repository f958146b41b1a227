/*
 * Turns nullable result columns into plain values and picks the back-end from the target's prefix.
 */
#include "SqlDatabase.h"

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

namespace kova {

const std::string& SqlRow::text(std::size_t i) const {
    static const std::string none;
    // The static empty string lets NULL return a reference too; at() throws for an index outside
    // the row.
    return columns.at(i) ? *columns[i] : none;
}

std::int64_t SqlRow::integer(std::size_t i) const {
    const auto& c = columns.at(i);
    return c ? std::stoll(*c) : 0;
}

std::unique_ptr<SqlDatabase> openDatabase(const std::string& target) {
    if (target.starts_with("postgresql://") || target.starts_with("postgres://"))
        return std::make_unique<PostgresDatabase>(target);
    return std::make_unique<SqliteDatabase>(target);
}

}  // namespace kova
