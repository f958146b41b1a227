#pragma once
// The address of an identity provider's endpoint, split for an HTTP client.
#include <string>

namespace kova {

struct ProviderUrl {
    std::string origin;  // "http://host:port"
    std::string path;    // "/debug_token"

    // Throws std::runtime_error naming `setting` for text that is not http(s)://host[:port]/path.
    static ProviderUrl parse(const std::string& url, const std::string& setting);
};

}  // namespace kova
