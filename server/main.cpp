// kova-server: the reference backend. See ServerOptions.h for the command line.
#include <arpa/inet.h>
#include <netdb.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "AdminCommand.h"
#include "KovaServer.h"
#include "Migrations.h"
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
        ServerSettings settings =
            options.settingsFile.empty() ? ServerSettings{} : ServerSettings::load(options.settingsFile);
        auto db = openDatabase(options.db);
        migrate(*db);
        KovaBackend backend(*db, std::move(settings));
        if (!options.admin.empty()) return runAdmin(options, backend.config(), backend.now());

        const std::string address = numericAddress(options.host);
        if (address.empty()) {
            std::fprintf(stderr, "kova-server: cannot resolve --host %s\n", options.host.c_str());
            return 1;
        }
        KovaServer server(backend, backend.settings().threads);
        const int port = server.bind(address, options.port);
        if (port < 0) {
            std::fprintf(stderr, "kova-server: cannot listen on %s:%d\n", address.c_str(), options.port);
            return 1;
        }
        std::thread stopper([&] {
            int signalNumber = 0;
            sigwait(&stopSignals, &signalNumber);
            server.stop();
        });
        // Connections wait in the listen queue until run() accepts them, so the line is out first.
        std::printf("listening on %s:%d\n", address.c_str(), port);
        std::fflush(stdout);
        const bool served = server.run();
        // Wakes the signal thread when serving ended by itself (the signal is blocked everywhere
        // else, so it reaches the thread waiting for it).
        ::kill(::getpid(), SIGTERM);
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kova-server: %s\n", e.what());
        return 1;
    }
}
