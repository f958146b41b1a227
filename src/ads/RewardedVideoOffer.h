#pragma once
// How the offer buttons (extra stars, a life, a continue) reach rewarded videos: whether one
// may be offered now, and playing one. No ad SDK ships with this build, so by default no
// video is available and every offer hides its button; playing one pushes the VideoAd
// screen. Another source (a test script, a later advert layer) can be installed.
#include <functional>

namespace q3d {

class RewardedVideoOffer {
  public:
    class Source {
      public:
        virtual ~Source() = default;
        virtual bool isRewardedVideoAvailable() = 0;
        // Plays one video; onPop(true) when it earned its reward, onPop(false) otherwise.
        virtual void showVideoAd(std::function<void(bool)> onPop) = 0;
    };

    static bool isRewardedVideoAvailable();
    static void showVideoAd(std::function<void(bool)> onPop);
    // The caller keeps the source alive while installed; nullptr restores the default.
    static void setSource(Source* source);
};

}  // namespace q3d
