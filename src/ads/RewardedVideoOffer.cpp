/*
 * Both static calls go through one pointer that starts at the built-in source and is never null,
 * so neither call checks it.
 */
#include "ads/RewardedVideoOffer.h"

#include <utility>

#include "ads/VideoAdData.h"
#include "ui/ScreensManager.h"

namespace q3d {

namespace {

// Without an ad SDK nothing is ever loaded; the VideoAd screen reports the outcome.
class NoAdSdkSource final : public RewardedVideoOffer::Source {
  public:
    bool isRewardedVideoAvailable() override { return false; }
    void showVideoAd(std::function<void(bool)> onPop) override {
        if (ScreensManager* screens = ScreensManager::instance()) {
            screens->pushScreen(ScreenType::VideoAd, VideoAdData{std::move(onPop)});
        }
    }
};

NoAdSdkSource defaultSource;
RewardedVideoOffer::Source* current = &defaultSource;

}  // namespace

bool RewardedVideoOffer::isRewardedVideoAvailable() { return current->isRewardedVideoAvailable(); }

void RewardedVideoOffer::showVideoAd(std::function<void(bool)> onPop) {
    current->showVideoAd(std::move(onPop));
}

// The pointer does not own its source: pass nullptr before destroying an installed one, or the
// next call uses a dead object.
void RewardedVideoOffer::setSource(Source* source) { current = source ? source : &defaultSource; }

}  // namespace q3d
