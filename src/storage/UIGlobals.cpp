/*
 * Forwards to the configuration at each call and keeps no copy.
 */
#include "storage/UIGlobals.h"

#include "platform/config.h"

namespace q3d {

const std::vector<std::string>& UIGlobals::developerIds() { return config().developerIds; }

}  // namespace q3d
