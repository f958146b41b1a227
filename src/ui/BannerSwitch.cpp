/*
 * Holds one replaceable callback and passes each banner request to it after logging; while the
 * callback is empty, the request goes no further.
 */
#include "ui/BannerSwitch.h"

#include "platform/log.h"

namespace q3d {
namespace {

std::function<void(bool)>& installed() {
    static std::function<void(bool)> fn;
    return fn;
}

}  // namespace

void switchBanner(bool shown) {
    log::debug(shown ? "ScreensManager: showBanner" : "ScreensManager: destroyBanner");
    if (installed()) installed()(shown);
}

void setBannerSwitch(std::function<void(bool shown)> bannerSwitch) { installed() = std::move(bannerSwitch); }

}  // namespace q3d
