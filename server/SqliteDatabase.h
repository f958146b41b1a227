#pragma once
// SQLite behind SqlDatabase: one file in WAL mode, created on first use. Writers share one
// connection, one at a time (SQLite admits one writer anyway, and statements are short);
// readers take connections of their own, which WAL lets read beside the writer.
#include <memory>
#include <mutex>
#include <string>

#include "ConnectionPool.h"
#include "SqlDatabase.h"

struct sqlite3;

namespace kova {

class SqliteDatabase final : public SqlDatabase {
  public:
    explicit SqliteDatabase(const std::string& path, std::size_t readers = 8);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void transaction(const std::function<void(SqlConnection&)>& work) override;
    void read(const std::function<void(SqlConnection&)>& work) override;
    std::string kind() const override { return "sqlite"; }

  private:
    class Connection;
    std::mutex mutex_;
    std::unique_ptr<Connection> writer_;
    std::unique_ptr<ConnectionPool<Connection>> readers_;
};

}  // namespace kova
