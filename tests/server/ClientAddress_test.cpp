/*
 * Checks which address counts as the client's when a request may have come through proxies. The
 * forwarded list matters only if the peer is a listed proxy; the expected client is then the
 * rightmost hop that is not itself a proxy, or the peer when the hops are blank.
 */
#include "ClientAddress.h"

#include <gtest/gtest.h>

namespace kova::test {
namespace {

TEST(ClientAddressTest, ForwardedForIsBelievedOnlyFromTrustedProxies) {
    const std::vector<std::string> proxies = {"10.0.0.2", "10.0.0.3"};
    const struct {
        std::string peer;
        std::string forwardedFor;
        std::string client;
        const char* why;
    } cases[] = {
        {"203.0.113.9", "", "203.0.113.9", "no header"},
        {"203.0.113.9", "198.51.100.1", "203.0.113.9", "a client writing the header itself"},
        {"10.0.0.2", "198.51.100.1", "198.51.100.1", "the proxy's word"},
        {"10.0.0.2", "1.2.3.4, 198.51.100.1", "198.51.100.1", "what the client prepended is ignored"},
        {"10.0.0.2", "198.51.100.1, 10.0.0.3", "198.51.100.1", "two proxies in a row"},
        {"10.0.0.2", " , ", "10.0.0.2", "an empty hop"},
    };
    for (const auto& c : cases) EXPECT_EQ(clientAddress(c.peer, c.forwardedFor, proxies), c.client) << c.why;
}

}  // namespace
}  // namespace kova::test
