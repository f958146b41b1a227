#pragma once
// SQLite behind SqlDatabase: one file in WAL mode, created on first use. One connection
// serialised by a mutex: SQLite admits one writer at a time anyway, and statements are short.
#include <memory>
#include <mutex>
#include <string>

#include "SqlDatabase.h"

struct sqlite3;

namespace kova {

class SqliteDatabase final : public SqlDatabase {
  public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void transaction(const std::function<void(SqlConnection&)>& work) override;
    std::string kind() const override { return "sqlite"; }

  private:
    class Connection;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace kova
