#pragma once
// Whose request it is. Behind a TLS proxy every connection comes from the proxy; only a proxy
// the settings trust may say, in X-Forwarded-For, whom it forwards for. Anyone else could
// write any address there.
#include <string>
#include <vector>

namespace kova {

// The client's address: the socket's peer, or, when the peer is a trusted proxy, the last
// address in forwardedFor that is not one (a proxy appends the peer it saw).
std::string clientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<std::string>& trustedProxies);

}  // namespace kova
