#pragma once
// The "rate us" button action: opens the game's page in the platform's app store. The
// addresses are deployment settings (storeUrlAndroid, storeUrlIos).
#include <string>

#include "platform/engine/Component.h"

namespace q3d {

class RateUsManager : public Component {
  public:
    void ClickRate();
    // The store page of this platform: Android's on Android, the iOS store's elsewhere.
    static std::string storePageUrl();
    static void openStorePage();
};

}  // namespace q3d
