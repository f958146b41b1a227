#pragma once
// kova-server's HTTP side on cpp-httplib: a POST per request to "/<manager>" with a form, a
// GET to "/location" for the location stand-in. Every manager answer is an envelope with HTTP
// status 200, refusals too. One line per request goes to stderr: method, path, request name,
// envelope status, microseconds; never a token or a body.
#include <memory>
#include <string>

#include "KovaBackend.h"

namespace httplib {
class Server;
}

namespace kova {

class KovaServer {
  public:
    static constexpr std::size_t MaxBodyBytes = std::size_t{1024} * 1024;
    // Larger bodies are refused without being read at all.
    static constexpr std::size_t MaxDrainBytes = 4 * MaxBodyBytes;
    // A client that sends or reads this slowly loses its connection; other clients never wait for it.
    static constexpr int ReadTimeoutSeconds = 5;
    static constexpr int WriteTimeoutSeconds = 5;

    KovaServer(KovaBackend& backend, int threads);
    ~KovaServer();
    KovaServer(const KovaServer&) = delete;
    KovaServer& operator=(const KovaServer&) = delete;

    // Binds host:port (0: any free port); returns the port, or -1 when it cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns false when serving failed.
    bool run();
    void stop();
    bool isRunning() const;

  private:
    KovaBackend& backend_;
    std::unique_ptr<httplib::Server> http_;
    int listenFd_ = -1;
};

}  // namespace kova
