#pragma once
// PostgreSQL behind SqlDatabase through libpq: a fixed pool of connections, each used by one
// transaction at a time. Several server processes may share one database.
#include <memory>
#include <string>

#include "ConnectionPool.h"
#include "SqlDatabase.h"

namespace kova {

class PostgresDatabase final : public SqlDatabase {
  public:
    explicit PostgresDatabase(const std::string& url, std::size_t poolSize = 8);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void transaction(const std::function<void(SqlConnection&)>& work) override;
    std::string kind() const override { return "postgresql"; }

  private:
    class Connection;
    std::unique_ptr<ConnectionPool<Connection>> pool_;
};

}  // namespace kova
