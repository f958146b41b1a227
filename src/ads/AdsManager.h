#pragma once
// Advert orchestration: the placements where an interstitial may show. Without an ad SDK
// no interstitial is ever available, so showing one only logs.
#include <string>

namespace q3d {

class AdsManager {
  public:
    static AdsManager& instance();

    // Bookkeeping on every return to the foreground, before the "BG" placement.
    void ResetInterstitialOnBG();
    // Shows an interstitial at the placement when one is available; callers never wait.
    void showInterstitial(const std::string& placement);
};

}  // namespace q3d
