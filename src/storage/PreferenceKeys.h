#pragma once
// Names of the preference-store keys the game shares, and the keys of a first start.
// Date-time values are stored with setDateTime/getDateTime (platform/datetime.h).
namespace q3d {

namespace PrefKeys {
// Created at the first start.
inline constexpr const char* isAPNSRegistered = "isAPNSRegistered";  // text "yes"/"no"
inline constexpr const char* isReview = "isReview";                  // int 1 once rated
inline constexpr const char* installDt = "installDt";                // date-time
inline constexpr const char* HideMode = "HideMode";                  // int, with installDt
inline constexpr const char* lastINTDt = "lastINTDt";                // date-time
// Written by operations.
inline constexpr const char* ServerDateTime = "ServerDateTime";                // date-time
inline constexpr const char* isDeviceInfoSynced = "isDeviceInfoSynced";        // text "yes"
inline constexpr const char* isDataRemoved = "isDataRemoved";                  // text "yes"
inline constexpr const char* CCPA = "CCPA";                                    // int 100
inline constexpr const char* PrivacyDone = "PrivacyDone";                      // int 100
inline constexpr const char* TimeOnExit = "TimeOnExit";                        // date-time
inline constexpr const char* levelChest = "levelChest";                        // int
inline constexpr const char* starChest = "starChest";                          // int
inline constexpr const char* starChestClaim = "starChestClaim";                // text, a pending claim
inline constexpr const char* levelChestClaim = "levelChestClaim";              // text, a pending claim
inline constexpr const char* FBRewardReceived = "FBRewardReceived";            // int 100
inline constexpr const char* lastPopUpDt = "lastPopUpDt";                      // date-time
inline constexpr const char* lastPopUpType = "lastPopUpType";                  // text
inline constexpr const char* POPUP_APP_REVIEW = "POPUP_APP_REVIEW";            // int, times shown
inline constexpr const char* FB_LOGIN_POPUP = "FB_LOGIN_POPUP";                // int, times shown
inline constexpr const char* POPUP_SHARE = "POPUP_SHARE";                      // int, times shown
inline constexpr const char* music = "music";                                  // int 1/0
inline constexpr const char* sounds = "sounds";                                // int 1/0
inline constexpr const char* vibrate = "vibrate";                              // int 1/0
inline constexpr const char* gameMode = "gameMode";                            // int 800/900
inline constexpr const char* magnet = "magnet";                                // int 1 while armed
inline constexpr const char* extraTime = "extraTime";                          // int 1 while armed
inline constexpr const char* RewardOnShare = "RewardOnShare";                  // int
inline constexpr const char* lastINTCheckDt = "lastINTCheckDt";                // date-time
inline constexpr const char* BlockingScreen = "BlockingScreen";                // int
inline constexpr const char* LastImageExpiryCheck = "LastImageExpiryCheck";    // date-time
inline constexpr const char* LastImageStorageCheck = "LastImageStorageCheck";  // date-time
inline constexpr const char* CountryFromRegion = "CountryFromRegion";          // text, a country guessed
inline constexpr const char* backendCredentials = "backendCredentials";        // text, BackendCredentials.h
// Kept by the logout wipe.
inline constexpr const char* RewardShareDone = "RewardShareDone";  // int
inline constexpr const char* TutorialState = "TutorialState";      // int
inline constexpr const char* isFirstLaunch = "isFirstLaunch";      // text
inline constexpr const char* isUserDailyRewardSyncedToLocalFirstTime =
    "isUserDailyRewardSyncedToLocalFirstTime";
}  // namespace PrefKeys

// Writes each first-start key that does not exist yet, then flushes the store; false
// (logged) when the flush failed and the keys live in memory only.
[[nodiscard]] bool CreatePreferenceKeys();

}  // namespace q3d
