#pragma once
// RAII wrapper over one prepared sqlite3 statement. Internal to the SQLite back-end.
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/orm.h"

namespace q3d::sqlite {

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the text did not compile; error() then says why.
    bool prepared() const { return stmt_ != nullptr; }
    const std::string& error() const { return error_; }

    // Binds the values to the parameters 1..n in order.
    bool bind(const SqlParams& params);
    // SQLITE_ROW, SQLITE_DONE or an error code (error() is set).
    int step();
    // Makes the statement ready to be bound and run again.
    void reset();

    int columnCount() const;
    std::string columnName(int i) const;
    SqlValue column(int i) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

}  // namespace q3d::sqlite
