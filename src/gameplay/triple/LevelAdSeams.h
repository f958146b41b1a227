#pragma once
// The level's calls into the advertising and pop-up services. Until those services exist the
// level behaves as when they are absent: no ad break is due, no rewarded video is available,
// no pop-up is due, and the ad-break screen returns at once.
#include <functional>
#include <string>

namespace q3d::seams {

// Asked every 10 s of running level time with the placement "AdBreak".
bool doShowIntersialForGame(const std::string& placement);
void showInterstitial(const std::string& placement);
// Pushes the ad-break screen; onPop runs when it closes (at once while there is none).
void showAdBreakScreen(const std::function<void()>& onPop);
// Whether a post-win pop-up is due (and was shown); onPop runs when it closes.
bool showPostWinPopUp(const std::function<void()>& onPop);

}  // namespace q3d::seams
