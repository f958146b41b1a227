#pragma once
// A throw-away PostgreSQL cluster for the tests: initdb on a temporary folder, a server on a
// free loopback port, stopped and removed at exit. initdb refuses root, so as root the
// cluster runs as the postgres user (runuser). One cluster per test program.
#include <string>

namespace kova::test {

class PostgresCluster {
  public:
    // The running cluster, started on first use; nullptr when PostgreSQL is not installed or
    // does not start (why() says which).
    static PostgresCluster* instance();
    static const std::string& why();

    // "postgresql://postgres@127.0.0.1:PORT/postgres"
    const std::string& url() const { return url_; }

    ~PostgresCluster();

  private:
    PostgresCluster() = default;
    bool start();

    std::string dir_;
    std::string bin_;
    std::string url_;
    bool asPostgres_ = false;
};

}  // namespace kova::test
