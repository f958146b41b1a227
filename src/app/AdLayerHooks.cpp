#include "app/AdLayerHooks.h"

#include <utility>

namespace q3d {
namespace {

std::unique_ptr<AdLayerHooks>& installed() {
    static std::unique_ptr<AdLayerHooks> hooks = std::make_unique<AdLayerHooks>();
    return hooks;
}

}  // namespace

// Without an ad layer there is no video: the offer hears at once that nothing was earned.
void AdLayerHooks::playRewardedVideo(std::function<void(bool earned)> onPop) {
    const auto tell = std::move(onPop);
    if (tell) tell(false);
}

AdLayerHooks& adLayer() { return *installed(); }

void installAdLayer(std::unique_ptr<AdLayerHooks> hooks) {
    installed() = hooks ? std::move(hooks) : std::make_unique<AdLayerHooks>();
}

}  // namespace q3d
