#pragma once
// The splash scene's start-up component: the forced-update check, the start-up sequence,
// the wait for the player's country (while the location look-up runs, at most 13 x 0.3 s), the
// privacy gate, then "Main".
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace q3d {

class SplashScript : public Component {
  public:
    static constexpr int maxCountryWaits = 13;
    static constexpr double countryWaitSeconds = 0.3;

    Handle<GameObject> ForcedUpdatePanel;  // parked off screen until an update is required
    Handle<Text> updateMessage;
    Handle<Image> progressFill;  // fills with the country waits, full when the splash leaves; may be empty
    int timeCount = 1;           // country waits so far

    void start() override;
    // The update panel's button: the store page of the newer version.
    static void onBtnUpdateClick();

  private:
    void showForcedUpdate();
    void showProgress(float share, float seconds);
    // The country is known, or no look-up is running that could still give it.
    static bool countryWaitOver();
    // The same, or the game time `until` has come.
    static std::function<bool()> countryWaitOverOr(double until);
    Task countryWait();
};

}  // namespace q3d
