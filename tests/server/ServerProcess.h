#pragma once
// A kova-server process for a test: started with its arguments on a free loopback port,
// its first stdout line read, its stderr kept in a file. Requests go through post() and
// get(), as the game sends them.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/json.h"

namespace kova::test {

struct HttpAnswer {
    int httpStatus = 0;  // 0: no answer
    std::string body;
    q3d::Json json() const;  // null when the body is not JSON
};

class ServerProcess {
  public:
    // KOVA_SERVER, else the kova-server next to the build's tests folder.
    static std::string binary();

    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `kova-server --port 0 args…` (`kova-server identity --port 0 …` for args
    // {"identity", …}); false (with firstLine() telling why) when no
    // "listening on" line came within a few seconds.
    bool start(const std::vector<std::string>& args);
    // SIGTERM and wait; returns the exit status (-1 when it died of a signal).
    int stop();
    // SIGKILL: no chance to flush or close anything.
    void kill9();

    int port() const { return port_; }
    const std::string& firstLine() const { return firstLine_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string log() const;  // stderr so far

    HttpAnswer post(const std::string& path, const q3d::HttpFields& form) const;
    HttpAnswer postBody(const std::string& path, const std::string& body) const;
    HttpAnswer get(const std::string& path) const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string firstLine_;
    std::string logFile_;
};

}  // namespace kova::test
