#pragma once
// Whether the machine has a network: an interface that is up besides loopback. The desktop reads
// the interface list (NetworkInterfaces.cpp); the browser, which has none, asks the page
// (platform/web/BrowserNetwork.cpp).
namespace q3d {

bool hasUpNetworkInterface();

}  // namespace q3d
