/*
 * Reports that no pop-up was shown and leaves onPop uncalled.
 */
#include "gameplay/triple/PostWinPopUp.h"

namespace q3d::seams {

bool showPostWinPopUp(const std::function<void()>& /*onPop*/) { return false; }

}  // namespace q3d::seams
