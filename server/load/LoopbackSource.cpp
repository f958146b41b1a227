#include "LoopbackSource.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace kova::load {

bool onLoopback(const std::string& url) {
    const std::size_t host = url.find("//");
    return url.compare(host == std::string::npos ? 0 : host + 2, 4, "127.") == 0;
}

std::string loopbackSource(int group, int index) {
    return "127.0." + std::to_string(group) + "." + std::to_string(1 + index % 250);
}

bool bindSource(int fd, const std::string& address) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.c_str(), &source.sin_addr) != 1) return false;
    // The port is picked at connect, per destination, so many connections share a source address.
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    return ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0;
}

}  // namespace kova::load
