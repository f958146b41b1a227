#include "platform/core/NetworkInterfaces.h"

// In library_page.js: navigator.onLine.
extern "C" int q3d_page_online();

namespace q3d {

bool hasUpNetworkInterface() { return q3d_page_online() != 0; }

}  // namespace q3d
