#pragma once
// One callback of the one-second scheduler.
#include <functional>

#include "platform/datetime.h"

namespace q3d {

struct SchedulerEvents {
    std::function<void()> action;
    double intervalInSec = 0.0;
    DateTime secCount;  // when it last ran; the creation time at first
    bool repeat = false;
    bool removeIt = false;
};

}  // namespace q3d
