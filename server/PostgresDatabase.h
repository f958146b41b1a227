#pragma once
// PostgreSQL behind SqlDatabase through libpq: a fixed pool of connections, each used by one
// transaction at a time. Several server processes may share one database.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SqlDatabase.h"

namespace kova {

class PostgresDatabase final : public SqlDatabase {
  public:
    explicit PostgresDatabase(const std::string& url, int poolSize = 8);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void transaction(const std::function<void(SqlConnection&)>& work) override;
    std::string kind() const override { return "postgresql"; }

  private:
    class Connection;
    std::unique_ptr<Connection> take();
    void give(std::unique_ptr<Connection> c);

    std::string url_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace kova
