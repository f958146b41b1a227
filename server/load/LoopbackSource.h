#pragma once
// Simulated players do not all come from one address, and a server caps the connections of one
// address: against a server on loopback, kova-load spreads its connections over loopback source
// addresses (all of 127.0.0.0/8 reaches it), a few per address.
#include <string>

namespace kova::load {

// Whether a "http://host:port/" address is on loopback (127.x.x.x).
bool onLoopback(const std::string& url);
// 127.0.<group>.<1 + index % 250>: group 1 for the players, 2 on for the slow connections.
std::string loopbackSource(int group, int index);
// Binds a socket not yet connected to a source address; false when it cannot.
bool bindSource(int fd, const std::string& address);

}  // namespace kova::load
