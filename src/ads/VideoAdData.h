#pragma once
// The data record of the rewarded-video screen (ScreenType::VideoAd): told once whether the
// video earned its reward.
#include <functional>

namespace q3d {

struct VideoAdData {
    std::function<void(bool)> onPop;
};

}  // namespace q3d
