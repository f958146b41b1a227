#pragma once
// The screen stack's one call towards the advertising layer: show the banner while no screen
// covers a level, take it down while one does. The advertising layer installs the switch
// (setBannerSwitch); until then the request is only logged.
#include <functional>

namespace q3d {

void switchBanner(bool shown);
// nullptr restores the logging-only switch.
void setBannerSwitch(std::function<void(bool shown)> bannerSwitch);

}  // namespace q3d
