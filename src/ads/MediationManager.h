#pragma once
// The adapter over the ad-mediation SDK. No SDK ships with this build: every call is logged
// and nothing is shown, so callers behave as they do when an ad is unavailable.
#include <string>

namespace q3d {

class MediationManager {
  public:
    static MediationManager& instance();

    // Start-up: initialise the SDK once.
    void initMediation();
    // Hands the player's consent state to the SDK.
    void updateMediationConsent();
    bool isInterstitialLoaded() const { return false; }
    bool isRVLoaded() const { return false; }

    bool initialised() const { return initialised_; }

  private:
    bool initialised_ = false;
};

}  // namespace q3d
