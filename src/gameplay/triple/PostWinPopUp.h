#pragma once
// The level's call into the pop-up service. Until that service exists no pop-up is due.
#include <functional>

namespace q3d::seams {

// Whether a post-win pop-up is due (and was shown); onPop runs when it closes.
bool showPostWinPopUp(const std::function<void()>& onPop);

}  // namespace q3d::seams
