#include "ads/MediationManager.h"

#include "platform/log.h"
#include "storage/Globals.h"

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
