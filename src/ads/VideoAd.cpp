/*
 * Runs one rewarded video as a screen of its own. play() pushes it, and Init covers it with the
 * loader and starts two timers: one requests the video, the other apologises if no status arrives.
 * Statuses reach videoAdCallBack, and every ending goes through pop(), which answers the offer and
 * removes the screen. waitingForResp is true from the request until the loader closes.
 */
#include "ads/VideoAd.h"

#include "ads/AdsManager.h"
#include "ui/DialogParts.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/ScreensManager.h"

namespace q3d {

GameObject& VideoAd::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "VideoAd");
    root.addComponent<VideoAd>();
    return root;  // the loader and the SDK's own overlay are what the player sees
}

void VideoAd::play(std::function<void(bool earned)> onPop) {
    ScreensManager* screens = ScreensManager::instance();
    if (!screens) {
        log::error("VideoAd: no screen stack in this scene");
        if (onPop) onPop(false);
        return;
    }
    screens->pushScreen(ScreenType::VideoAd, VideoAdData{std::move(onPop)});
}

void VideoAd::Init(const ScreenData& data) {
    const VideoAdData* record = expectScreenData<VideoAdData>(data);
    if (!record) return;
    stopAllSequences();  // timers of an earlier video must not act on this one
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);
    isVideoCompleted = false;
    isVideoStarted = false;
    isVideoShown = false;
    showVideoInfoPanelOnTop = false;
    // The handle turns false once this component is destroyed, so a late callback does nothing
    // instead of touching freed memory.
    Handle<VideoAd> self(this);
    if (ScreensManager* m = ScreensManager::instance()) {
        m->pushScreen(ScreenType::Loader, LoaderData{[self] {
                          if (self) self->onLoaderPop();
                      }});
    }
    // Both timers start together, so with the request at 0.5 s and the limit at 8 s the video has
    // about 7.5 s to start.
    startSequence(requestVideo());
    startSequence(giveUpAfterWait());
}

Task VideoAd::requestVideo() {
    co_await waitSecondsRealtime(RequestDelaySeconds);
    waitingForResp = true;
    isVideoStarted = false;
    showVideoInfoPanelOnTop = false;
    Handle<VideoAd> self(this);
    AdsManager::instance().showRewardBaseAd([self](int status) {
        if (self) self->videoAdCallBack(status);
    });
}

Task VideoAd::giveUpAfterWait() {
    co_await waitSecondsRealtime(GiveUpSeconds);
    // Any status sets isVideoStarted, Unavailable included, so the apology is not shown a second
    // time here. A loader already closed has cleared waitingForResp.
    if (!isVideoStarted && waitingForResp) {
        showVideoInfoPanelOnTop = true;
        showVideoError();
    }
}

void VideoAd::videoAdCallBack(int status) {
    isVideoStarted = true;
    ScreensManager* m = ScreensManager::instance();
    switch (status) {
        case RewardedStatus::Unavailable:
            showVideoError();
            return;
        case RewardedStatus::Started:
            isVideoShown = true;
            if (showVideoInfoPanelOnTop) {
                showVideoInfoPanelOnTop = false;
                if (m) m->popScreen(ScreenType::InfoDialog);
            }
            return;
        case RewardedStatus::Earned:
            // Set before the loader is popped, because onLoaderPop also ends in pop() and would
            // otherwise report the reward as not earned.
            isVideoCompleted = true;
            [[fallthrough]];
        default:
            if (m) m->popScreen(ScreenType::Loader);
            pop();
    }
}

void VideoAd::showVideoError() {
    if (!waitingForResp) return;
    Handle<VideoAd> self(this);
    if (ScreensManager* m = ScreensManager::instance()) {
        m->pushScreen(ScreenType::InfoDialog,
                      InfoData{.title = "VIDEO AD",
                               .infoText = "Video is unavailable at the moment.\nPlease try later.",
                               .showOppsImage = true,
                               .textAlignment = TextAnchor::LowerCenter,
                               .onPop = [self] {
                                   if (self) self->pop();
                               }});
    }
    // The offer does not wait for the player to dismiss the dialog: the loader and this screen
    // close 0.2 s later.
    startSequence(closeAfterApology());
}

Task VideoAd::closeAfterApology() {
    co_await waitSecondsRealtime(ApologyCloseSeconds);
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::Loader);
    pop();
}

void VideoAd::onLoaderPop() {
    waitingForResp = false;
    pop();
}

// Can run more than once for a video, from the loader, the dialog, the back button or a timer. The
// first call takes the listeners and answers; later calls find none left.
void VideoAd::pop() {
    // Cleared before the pop so the caller hears one answer even if the pop fails.
    Event<bool> listeners = OnPop;
    OnPop.clear();
    listeners.invoke(isVideoCompleted);
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::VideoAd);
}

}  // namespace q3d
