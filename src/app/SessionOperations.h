#pragma once
// The changes to this run's session (storage/SessionState.h) that the layers above the
// application core ask for; the session itself is written only here and in the core.
#include <string>

namespace q3d {

// Whether the next return from the background skips its interstitial (a purchase, a link or
// an advert of our own sent the player away).
void setBlockInterstitialAds(bool block);

// An interstitial or a rewarded advert was shown in this play session.
void countInterstitialShown();
void countRewardedShown();

// Looks again whether the current player is a developer account (after start-up, a log-in or
// a log-out) and returns it; the session keeps the answer for the screens to read.
bool refreshDeveloperUser();

// The home panel a tapped notification asked for, taken once: the target is cleared.
std::string takeTargetPanel();

}  // namespace q3d
