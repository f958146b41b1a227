// kova-server: the reference backend. See ServerOptions.h for the command line.
#include <arpa/inet.h>
#include <netdb.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdio>
#include <functional>
#include <thread>

#include "AdminCommand.h"
#include "IdentityService.h"
#include "KovaServer.h"
#include "Migrations.h"
#include "PeriodPruner.h"
#include "ServerOptions.h"

namespace {

// The numeric form of a host name or address; "" when it does not resolve.
std::string numericAddress(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return "";
    char text[INET6_ADDRSTRLEN] = {};
    const void* address =
        found->ai_family == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
    inet_ntop(found->ai_family, address, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

// Every connection is a descriptor: the soft limit (often 1024) goes up to the hard one.
void raiseOpenFileLimit(int maxConnections) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    // Room for the database's connections and the log besides the clients.
    const rlim_t wanted = static_cast<rlim_t>(maxConnections) + 256;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted)
        std::fprintf(stderr,
                     "kova-server: the open-file limit %llu is below maxConnections + 256; connections "
                     "beyond it wait in the listen queue\n",
                     static_cast<unsigned long long>(limit.rlim_cur));
}

// Something that listens: the backend or the identity provider.
struct Listener {
    std::function<int(const std::string& address, int port)> bind;  // the port, or -1
    std::function<bool()> run;
    std::function<void()> stop;
};

// Serves until SIGINT or SIGTERM; the exit code.
int serve(const Listener& listener, const std::string& host, int wantedPort, sigset_t& stopSignals) {
    const std::string address = numericAddress(host);
    if (address.empty()) {
        std::fprintf(stderr, "kova-server: cannot resolve --host %s\n", host.c_str());
        return 1;
    }
    const int port = listener.bind(address, wantedPort);
    if (port < 0) {
        std::fprintf(stderr, "kova-server: cannot listen on %s:%d\n", address.c_str(), wantedPort);
        return 1;
    }
    std::thread stopper([&] {
        int signalNumber = 0;
        sigwait(&stopSignals, &signalNumber);
        listener.stop();
    });
    // Connections wait in the listen queue until run() accepts them, so the line is out first.
    std::printf("listening on %s:%d\n", address.c_str(), port);
    std::fflush(stdout);
    const bool served = listener.run();
    // Wakes the signal thread when serving ended by itself (the signal is blocked everywhere
    // else, so it reaches the thread waiting for it).
    ::kill(::getpid(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}

// The simulated identity provider on its own port.
int serveIdentity(const kova::ServerOptions& options, sigset_t& stopSignals) {
    if (options.settingsFile.empty()) {
        std::fprintf(stderr, "kova-server: identity needs --settings FILE naming the app and its secret\n");
        return 2;
    }
    const kova::IdentityService identity(kova::IdentitySettings::load(options.settingsFile),
                                         kova::SigningKey::loadOrCreate(options.identityData));
    httplib::Server http;
    identity.route(http);
    return serve({[&](const std::string& address, int port) {
                      return port == 0 ? http.bind_to_any_port(address)
                                       : (http.bind_to_port(address, port) ? port : -1);
                  },
                  [&] { return http.listen_after_bind(); }, [&] { http.stop(); }},
                 options.host, options.port, stopSignals);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kova;
    auto parsed = ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "kova-server: %s\n\n%s", error->c_str(), ServerOptions::usage());
        return 2;
    }
    const ServerOptions& options = std::get<ServerOptions>(parsed);
    if (options.help) {
        std::fputs(ServerOptions::usage(), stdout);
        return 0;
    }

    // SIGINT and SIGTERM are taken by one thread, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        if (options.identity) return serveIdentity(options, stopSignals);
        ServerSettings settings =
            options.settingsFile.empty() ? ServerSettings{} : ServerSettings::load(options.settingsFile);
        auto db = openDatabase(options.db);
        migrate(*db);
        KovaBackend backend(*db, std::move(settings));
        if (!options.admin.empty()) return runAdmin(options, *db, backend.config(), backend.now());

        backend.warmRankCache();
        const PeriodPruner pruner(*db, std::chrono::hours(1), [&backend] { backend.warmRankCache(); });
        raiseOpenFileLimit(backend.settings().maxConnections);
        KovaServer server(backend);
        return serve({[&](const std::string& address, int port) { return server.bind(address, port); },
                      [&] { return server.run(); }, [&] { server.stop(); }},
                     options.host, options.port, stopSignals);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kova-server: %s\n", e.what());
        return 1;
    }
}
