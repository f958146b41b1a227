/*
 * Plays an ad SDK whose videos end after the show call has returned. A show call is recorded at
 * once, while its listener events are queued and fired by a hook on the engine's frame start. With
 * autoFinish off nothing is queued, and the test raises the events through the listener.
 */
#include "support/ScriptedAdSdk.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace q3d::test {

ScriptedAdSdk::ScriptedAdSdk() {
    frameHook_ = engine().frameStart.subscribe([this] {
        // The queue is swapped out before running, so an event handler that shows another ad adds
        // to the next frame's queue instead of growing the vector being looped over.
        std::vector<std::function<void()>> due;
        due.swap(nextFrame_);
        for (auto& fn : due) fn();
    });
}

ScriptedAdSdk::~ScriptedAdSdk() { engine().frameStart.unsubscribe(frameHook_); }

void ScriptedAdSdk::completeInit(ConsentDialogState state) {
    initialized = true;
    if (listener_.onInitialized) listener_.onInitialized(state);
}

int ScriptedAdSdk::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedAdSdk::createBanner(const std::string&, BannerPosition p) {
    calls.push_back(p == BannerPosition::TopCenter ? "createBanner top" : "createBanner bottom");
}

void ScriptedAdSdk::showInterstitial(const std::string&, const std::string& placement) {
    calls.push_back("showInterstitial " + placement);
    ++interstitialsShown;
    interstitialReady = false;
    if (!autoFinish) return;
    nextFrame_.push_back([this] {
        if (listener_.onInterstitialDisplayed) listener_.onInterstitialDisplayed("i");
        if (listener_.onInterstitialHidden) listener_.onInterstitialHidden("i");
    });
}

void ScriptedAdSdk::showRewardedAd(const std::string&) {
    calls.push_back("showRewardedAd");
    ++rewardedShown;
    if (!autoFinish) return;
    // Fixed at the time of the call, so changing earns before the next frame does not alter this
    // video.
    const bool earned = earns;
    nextFrame_.push_back([this, earned] {
        if (listener_.onRewardedDisplayed) listener_.onRewardedDisplayed("r");
        if (earned && listener_.onRewardReceived) listener_.onRewardReceived("r", "coins", 1);
        if (listener_.onRewardedHidden) listener_.onRewardedHidden("r");
    });
}

}  // namespace q3d::test
