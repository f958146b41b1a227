#include "storage/UIGlobals.h"

#include "platform/config.h"
#include "platform/process_reset.h"

namespace q3d {

const ProcessResetJoin joinedUiGlobals(ResetLayer::Storage, "UIGlobals",
                                       [] { UIGlobals::isDeveloperUser = false; });

const std::vector<std::string>& UIGlobals::developerIds() { return config().developerIds; }

}  // namespace q3d
