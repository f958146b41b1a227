#pragma once
// The pop-up offered after a win (rating, log-in), pushed over the level's last screen.
#include <functional>

namespace q3d::seams {

// Whether a post-win pop-up was due and is now shown; onPop runs when it closes. While it is
// up, interstitials are held back (the caller's onPop lets them go again).
bool showPostWinPopUp(const std::function<void()>& onPop);

}  // namespace q3d::seams
