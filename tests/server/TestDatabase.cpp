/*
 * Chooses the database by kind: PostgreSQL reuses one shared cluster and recreates its public
 * schema, while other kinds get an unused SQLite path. Without a cluster, target_ stays empty and
 * skipReason_ says why.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "PostgresCluster.h"
#include "SqlDatabase.h"

namespace kova::test {

TestDatabase::TestDatabase(const std::string& kind) {
    if (kind == "postgresql") {
        PostgresCluster* cluster = PostgresCluster::instance();
        if (!cluster) {
            skipReason_ = "PostgreSQL tests skipped: " + PostgresCluster::why();
            return;
        }
        openDatabase(cluster->url())->transaction([](SqlConnection& c) {
            c.exec("DROP SCHEMA public CASCADE");
            c.exec("CREATE SCHEMA public");
        });
        target_ = cluster->url();
        return;
    }
    static std::atomic<int> counter{0};
    // Only the name is made here; no file is created.
    file_ = (std::filesystem::temp_directory_path() /
             ("kova-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".sqlite"))
                .string();
    target_ = file_;
}

TestDatabase::~TestDatabase() {
    // file_ is set for SQLite only, so the shared cluster outlives this object.
    if (file_.empty()) return;
    std::error_code ec;
    // SQLite may leave these two side files next to the database; the error code keeps missing
    // ones from throwing.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_ + suffix, ec);
}

}  // namespace kova::test
