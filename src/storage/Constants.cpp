#include "storage/Constants.h"

#include "platform/config.h"

namespace q3d {

std::string Constants::KovaAPIServerURL() {
    std::string url = config().kovaApiServerUrl;
    // The manager name is appended, so a configured address without its final "/" still works.
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

}  // namespace q3d
