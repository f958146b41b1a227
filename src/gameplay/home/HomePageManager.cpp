/*
 * Keeps the home page in step with the profile, the chosen mode and the supply of video ads. One
 * shared refresh runs on every enable and once more at the end of the start, while the ad-loaded
 * event updates just the video button. The mode slider gets its initial value silently and its
 * listener later; from then on a change is written to the live settings, saved and reflected in
 * the subtitle. A finished video comes back through a callback that pays the reward and redraws
 * the counters.
 */
#include "gameplay/home/HomePageManager.h"

#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "ads/VideoAd.h"
#include "app/AppManager.h"
#include "app/EventBusManager.h"
#include "gameplay/UITextManager.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/engine/Screen.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRun.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/RewardTypes.h"
#include "storage/SessionState.h"
#include "storage/Utillites.h"
#include "ui/InfoDialog.h"
#include "ui/SoundController.h"

namespace q3d {

// The root makes the ring grow quickly at first: with 100 levels in total, level 1 gives about
// 0.14, level 25 about 0.63 and level 100 exactly 1. A sum of zero or less returns 0, which also
// avoids dividing by zero.
float HomePageManager::progressFor(int curLevel, int totalLevels) {
    const float level = static_cast<float>(curLevel);
    const float sum = static_cast<float>(totalLevels) + level;
    if (sum <= 0.0f) return 0.0f;
    return std::sqrt(2.0f * level / sum);
}

void HomePageManager::start() {
    // Height over width: a 768 by 1024 screen gives 1.33 and shrinks the play button's layout to
    // 0.8, while 1080 by 1920 gives 1.78 and keeps it. The casts avoid an integer division.
    const float aspect = static_cast<float>(screen().height) / static_cast<float>(screen().width);
    if (aspect < 1.5777777f && playBtnLayout) playBtnLayout->setLocalScale(glm::vec3(0.8f));
    // A missing preference reads as -100 and so counts as not hidden. Developer users keep the
    // switch whatever is stored.
    if (prefs().getInt(PrefKeys::HideMode, -100) <= 0 || sessionState().isDeveloperUser) {
        if (sliderMode) {
            const bool triple = gameSettings().gamePlayMode == GamePlayMode::MATCH_3X;
            sliderMode->setValueWithoutNotify(triple ? 1.0f : 0.0f);
            startSequence(attachSliderLater());
        }
    } else if (gameModeLayout) {
        gameModeLayout->setActive(false);
    }
    videoReward = AppManager::instance().getReward(RewardTypes::VIDEOAD);
    // The fixed text stands in only on the label when no video reward is defined; what is paid
    // comes from the application manager.
    ui::setText(videoRwdText, videoReward ? formatGain(videoReward->hints) : std::string("+20"));
    showModeSubtitle();
    refreshShown();  // the first showing ran while the scene was still being put together
}

// Setting the first value must neither click nor save: the handler joins a moment later.
Task HomePageManager::attachSliderLater() {
    co_await waitSeconds(0.2);
    // The zero check keeps a second run from adding another listener, which would click and save
    // twice for one change.
    if (sliderMode && sliderListener_ == 0) {
        sliderListener_ = sliderMode->onValueChanged.subscribe([this](float v) { onSliderValueChange(v); });
    }
}

void HomePageManager::onEnable() {
    // The id is kept because disabling needs it to remove this listener, which captures the page
    // itself.
    videoLoadedListener_ =
        EventBusManager::subscribe(EvtType::VideoAdLoaded, [this] { updateVideoButton(); });
    refreshShown();
}

void HomePageManager::refreshShown() {
    updateVideoButton();
    // A notification may have opened another page before the home started: its tab stays lit.
    Image* tab = SwipeManager::instance ? SwipeManager::instance->shownTab() : nullptr;
    ToggleImage(tab ? tab : home.get());
    SetPlayButtonProgressFill();
    UITextManager::updateTextUIIfPresent();
}

void HomePageManager::onDisable() {
    EventBusManager::unSubscribe(EvtType::VideoAdLoaded, videoLoadedListener_);
    videoLoadedListener_ = 0;
}

void HomePageManager::ToggleImage(Image* image) {
    // Every icon is repainted on each call, so the previous choice needs no record. An image that
    // is not one of the five leaves them all white at normal size.
    for (const Handle<Image>& icon : {home, leaderboards, settings, shop, info}) {
        if (!icon) continue;
        const bool selected = icon.get() == image;
        icon->color = selected ? highlightColor : ui::colors::white;
        icon->gameObject().setLocalScale(glm::vec3(selected ? 1.15f : 1.0f));
    }
}

void HomePageManager::SetPlayButtonProgressFill() {
    if (progressFill)
        progressFill->fillAmount = progressFor(playerState().userProfile.curLevel, levelRun().totalLevels);
}

void HomePageManager::onBtnModeSliderClick() {
    playClickSound();
    // Goes through the notifying setter, so a tap on the button takes the same path as moving the
    // slider, including the save.
    if (sliderMode) sliderMode->setValue(sliderMode->value() > 0.0f ? 0.0f : 1.0f);
}

void HomePageManager::onSliderValueChange(float value) {
    playClickSound();
    const int mode = value > 0.0f ? GamePlayMode::MATCH_3X : GamePlayMode::MATCH_2X;
    // The live settings change first because the subtitle is read back from them; the save keeps
    // the choice for later sessions.
    writeGameSettings().gamePlayMode = mode;
    Utillites::saveGameMode(mode);
    showModeSubtitle();
}

void HomePageManager::showModeSubtitle() {
    const bool pair = gameSettings().gamePlayMode == GamePlayMode::MATCH_2X;
    ui::setText(modeSubtitle, pair ? pairSubtitle : tripleSubtitle);
}

void HomePageManager::updateVideoButton() {
    if (videoBtn) videoBtn->setActive(AdsManager::instance().isRewardedVideoAvailable());
}

void HomePageManager::onBtnVideoAdClick() {
    playClickSound();
    // The page may be gone when the ad ends, so the callback holds a handle and then does nothing.
    VideoAd::play([self = Handle<HomePageManager>(this)](bool earned) {
        if (self) self->onVideoAdPop(earned);
    });
}

void HomePageManager::onVideoAdPop(bool isGiveReward) {
    // An ad that was not earned pays nothing and shows no dialog, yet the button and counters
    // below are refreshed in both cases.
    if (isGiveReward) {
        if (const auto reward = AppManager::instance().giveReward(RewardTypes::VIDEOAD))
            showInfo("REWARD", reward->msg);
    }
    updateVideoButton();
    UITextManager::updateTextUIIfPresent();
}

}  // namespace q3d
