#include "ads/MediationManager.h"

#include "app/Globals.h"
#include "platform/log.h"

namespace q3d {

MediationManager& MediationManager::instance() {
    static MediationManager manager;
    return manager;
}

void MediationManager::initMediation() {
    if (initialised_) return;
    initialised_ = true;
    log::debug("Mediation SDK not available: no adverts in this build");
}

void MediationManager::updateMediationConsent() {
    const int consent = globals().userProfile.adConsent;
    log::debug("Mediation consent: " + std::to_string(consent) + " (no SDK)");
}

}  // namespace q3d
