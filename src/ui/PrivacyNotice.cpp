/*
 * Decides at start-up whether the privacy notice must come first and, if so, pushes it with the
 * action that lets the game go on.
 */
#include "ui/PrivacyNotice.h"

#include "app/AdLayerHooks.h"
#include "app/AppManager.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "ui/GDPRScreen.h"
#include "ui/ScreensManager.h"

namespace q3d {

bool runPrivacyGate() {
    // Any one of these skips the notice. Only the presence of the key counts, not its value.
    if (prefs().hasKey(PrefKeys::PrivacyDone) || playerState().userProfile.country == "UnKnown" ||
        !AppManager::instance().isPrivacyApplied()) {
        return false;
    }
    ScreensManager* screens = ScreensManager::instance();
    if (!screens) {
        // A scene without a screen stack cannot ask; the game goes on rather than stall.
        log::error("Privacy notice: no ScreensManager in this scene");
        return false;
    }
    screens->pushScreen(ScreenType::GDPRScreen, GDPRScreenData{[] {
                            // Stored before the scene loads, so the next run of the gate finds the
                            // key and returns false.
                            prefs().setInt(PrefKeys::PrivacyDone, 100);
                            adLayer().updateMediationConsent();
                            engine().loadScene("Main");
                        }});
    return true;
}

}  // namespace q3d
