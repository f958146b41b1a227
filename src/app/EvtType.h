#pragma once
// Notifications carried by the event bus. The values are stable: they are the wire numbers
// other parts of the game store and compare.

namespace q3d {

enum class EvtType {
    MusicSettingChange = 0,
    ThemeChange = 1,
    OnNotificationReceived = 2,
    VideoAdLoaded = 3,
    VideoAdExpired = 4,
    OnInputsDisabled = 5,
    OnInputsEnabled = 6,
    OnInterstitialClosed = 7,
    GiftAvailable = 8,
};

}  // namespace q3d
