/*
 * Finds the client behind a chain of proxies by reading the forwarded list from its right end,
 * where the nearest proxy wrote.
 */
#include "ClientAddress.h"

#include <algorithm>

namespace kova {

namespace {

// Compares exact text, so another spelling of the same address does not match.
bool trusted(const std::string& address, const std::vector<std::string>& proxies) {
    return std::find(proxies.begin(), proxies.end(), address) != proxies.end();
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string clientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    if (forwardedFor.empty() || !trusted(peer, trustedProxies)) return peer;
    std::string client = peer;
    std::size_t end = forwardedFor.size();
    // From the right: each hop a trusted proxy added, until the first address no proxy vouches for.
    while (end > 0) {
        // With peer p1 and the list "x, c, p2", where p1 and p2 are trusted, the walk passes p2
        // and returns c; x is never looked at.
        const std::size_t comma = forwardedFor.rfind(',', end - 1);
        const std::size_t begin = comma == std::string::npos ? 0 : comma + 1;
        const std::string hop = trimmed(forwardedFor.substr(begin, end - begin));
        // An empty entry ends the walk at the last address accepted.
        if (hop.empty()) break;
        client = hop;
        if (!trusted(hop, trustedProxies)) break;
        if (comma == std::string::npos) break;
        end = comma;
    }
    return client;
}

}  // namespace kova
