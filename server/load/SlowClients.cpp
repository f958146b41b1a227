#include "SlowClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "LoopbackSource.h"

namespace kova::load {

namespace {

std::int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// "http://host:port/" → its IPv4 address and port.
sockaddr_in addressOf(const std::string& url) {
    const std::size_t host = url.find("//") + 2;
    const std::size_t colon = url.find(':', host);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(std::atoi(url.c_str() + colon + 1)));
    ::inet_pton(AF_INET, url.substr(host, colon - host).c_str(), &a.sin_addr);
    return a;
}

}  // namespace

SlowClients::SlowClients(SlowOptions options)
    : options_(std::move(options)), slow_(static_cast<std::size_t>(options_.connections)) {
    for (std::size_t i = 0; i < slow_.size(); ++i) slow_[i].drips = i % 2 == 1;
    thread_ = std::thread([this] { run(); });
}

SlowClients::~SlowClients() {
    stop_ = true;
    thread_.join();
    for (Slow& s : slow_)
        if (s.fd >= 0) ::close(s.fd);
}

bool SlowClients::waitUntilOpen(int seconds) const {
    for (int i = 0; i < seconds * 100 && !allOpened_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return allOpened_;
}

SlowClients::Counts SlowClients::counts() const {
    return {open_.load(), opened_.load(), cut_.load(), refused_.load(), ended_.load()};
}

void SlowClients::open(Slow& s, std::size_t index, std::int64_t nowMs) {
    s.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (onLoopback(options_.url))
        bindSource(s.fd, loopbackSource(2 + static_cast<int>(index) / (250 * options_.perAddress),
                                        static_cast<int>(index) / options_.perAddress));
    const sockaddr_in server = addressOf(options_.url);
    if (::connect(s.fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        ::close(s.fd);
        s.fd = -1;
        return;
    }
    ++open_;
    ++opened_;
    if (!s.drips) return;
    const std::string start = "POST /userProfileMgr HTTP/1.1\r\nHost: slow\r\nX-Slow: ";
    ::send(s.fd, start.data(), start.size(), MSG_NOSIGNAL);
    // Spread over the pause, so the bytes do not all come at once.
    s.nextDripMs = nowMs + static_cast<std::int64_t>(random_() % static_cast<unsigned>(options_.dripMillis));
}

bool SlowClients::ended(Slow& s) {
    char buf[4096];
    const ssize_t n = ::recv(s.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
        const std::string_view text(buf, static_cast<std::size_t>(n));
        if (text.starts_with("HTTP/1.1 408")) ++cut_;
        if (text.starts_with("HTTP/1.1 503")) ++refused_;
        return false;  // the close comes next
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    return true;
}

void SlowClients::run() {
    std::vector<pollfd> polled;
    std::vector<std::size_t> which;
    while (!stop_) {
        const std::int64_t now = nowMillis();
        polled.clear();
        which.clear();
        for (std::size_t i = 0; i < slow_.size(); ++i) {
            Slow& s = slow_[i];
            if (s.fd < 0) open(s, i, now);
            if (s.fd < 0) continue;
            if (s.drips && now >= s.nextDripMs) {
                ::send(s.fd, "x", 1, MSG_NOSIGNAL);
                s.nextDripMs = now + options_.dripMillis;
            }
            polled.push_back({s.fd, POLLIN, 0});
            which.push_back(i);
        }
        allOpened_ = allOpened_ || open_ == options_.connections;
        if (::poll(polled.data(), polled.size(), 100) <= 0) continue;
        for (std::size_t k = 0; k < polled.size(); ++k) {
            if (!(polled[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Slow& s = slow_[which[k]];
            if (!ended(s)) continue;
            ::close(s.fd);
            s.fd = -1;
            --open_;
            ++ended_;
        }
    }
}

}  // namespace kova::load
