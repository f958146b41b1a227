/*
 * Builds and starts a private PostgreSQL server by running its command line tools, and removes it
 * again when the program exits. The first call of instance() does all the work: it finds the
 * tools, creates a temporary folder, runs initdb and waits for pg_ctl to report the server ready.
 * Each step that fails stores its reason and ends the attempt, and the outcome, good or bad, is
 * kept for the rest of the program.
 */
#include "PostgresCluster.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/FreePort.h"

namespace kova::test {

namespace {

// Written by a failing start() and read through why(); it stays empty as long as nothing has
// failed.
std::string reason;

std::string findBin() {
    namespace fs = std::filesystem;
    std::string best;
    std::error_code ec;
    // With the error code overload a missing folder gives an empty loop and so an empty result,
    // where the other overload would throw. Among several installations the path last in string
    // order is chosen, such as 16 over 15.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > best)
            best = bin.string();
    }
    return best;
}

}  // namespace

const std::string& PostgresCluster::why() { return reason; }

PostgresCluster* PostgresCluster::instance() {
    // A function-local static runs this once, even with several threads calling. A failure is
    // remembered as a null pointer, so later callers do not try again.
    static std::unique_ptr<PostgresCluster> cluster = [] {
        std::unique_ptr<PostgresCluster> c(new PostgresCluster);
        if (!c->start()) c.reset();
        return c;
    }();
    return cluster.get();
}

bool PostgresCluster::start() {
    bin_ = findBin();
    if (bin_.empty()) {
        reason =
            "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/setup installs it";
        return false;
    }
    asPostgres_ = ::geteuid() == 0;
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char templ[] = "/tmp/kova-pg-XXXXXX";
    if (!::mkdtemp(templ)) {
        reason = "no temporary folder";
        return false;
    }
    dir_ = templ;
    const std::string as = asPostgres_ ? "runuser -u postgres -- " : "";
    // mkdtemp gives access to the folder's owner only. Without the change of owner the postgres
    // user could not create its data folder inside.
    if (asPostgres_ && std::system(("chown postgres " + dir_).c_str()) != 0) {
        reason = "cannot hand " + dir_ + " to the postgres user";
        return false;
    }
    const int port = q3d::test::freeLoopbackPort();
    const std::string data = dir_ + "/data";
    const std::string init = as + bin_ + "/initdb -D " + data + " -A trust -U postgres --no-sync -E UTF8 >" +
                             dir_ + "/initdb.log 2>&1";
    if (std::system(init.c_str()) != 0) {
        reason = "initdb failed, see " + dir_ + "/initdb.log";
        return false;
    }
    // The socket goes into the temporary folder, away from any system server's. Turning fsync off
    // is acceptable for throw-away data: it matters when the machine fails, not when a client of
    // the database is killed.
    const std::string options = "-p " + std::to_string(port) + " -k " + dir_ +
                                " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
    // The -w flag waits, up to 30 seconds, until the server is ready, so the URL can be used as
    // soon as start() returns.
    const std::string startCmd = as + bin_ + "/pg_ctl -D " + data + " -o '" + options + "' -l " + dir_ +
                                 "/server.log -w -t 30 start >/dev/null 2>&1";
    if (std::system(startCmd.c_str()) != 0) {
        reason = "pg_ctl start failed, see " + dir_ + "/server.log";
        return false;
    }
    url_ = "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres";
    return true;
}

PostgresCluster::~PostgresCluster() {
    const std::string as = asPostgres_ ? "runuser -u postgres -- " : "";
    // Immediate mode skips an orderly shutdown, which is of no use to data about to be deleted.
    // Waiting for the stop keeps the server from using files while they are removed.
    const std::string stop = as + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1";
    [[maybe_unused]] const int rc = std::system(stop.c_str());
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace kova::test
