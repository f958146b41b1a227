#pragma once
// kova-server's HTTP side, event-driven on Boost.Asio and Beast: a few io threads accept and
// read and write every connection without ever waiting for a client, and a pool of worker
// threads does the requests' database work (KovaRoutes). Connections are kept alive; a request
// must arrive in full by its deadline; each client address holds a limited number of
// connections (ServerSettings).
#include <memory>
#include <string>

#include "KovaBackend.h"

namespace kova {

class KovaServer {
  public:
    explicit KovaServer(KovaBackend& backend);
    ~KovaServer();
    KovaServer(const KovaServer&) = delete;
    KovaServer& operator=(const KovaServer&) = delete;

    // Binds host:port (0: any free port); returns the port, or -1 when it cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(); requests under way are answered first. False when serving failed.
    bool run();
    // From any thread (a signal's).
    void stop();
    bool isRunning() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kova
