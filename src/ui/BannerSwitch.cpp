#include "ui/BannerSwitch.h"

#include "platform/log.h"

namespace q3d {

// The advertising layer is not in the game yet; until it is, the request is only logged.
void switchBanner(bool shown) {
    log::debug(shown ? "ScreensManager: showBanner" : "ScreensManager: destroyBanner");
}

}  // namespace q3d
