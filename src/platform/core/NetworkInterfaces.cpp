/*
 * Walks the address list of getifaddrs and stops at the first IPv4 or IPv6 entry that is up and
 * not loopback; a failed listing counts as no network.
 */
#include "platform/core/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace q3d {

bool hasUpNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr.
        const bool ip =
            i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        up = ip && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace q3d
