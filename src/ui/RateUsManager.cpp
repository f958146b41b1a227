/*
 * Sends the player to the store page picked by the session's os text; the button adds a click
 * sound before the shared opening step.
 */
#include "ui/RateUsManager.h"

#include "platform/config.h"
#include "platform/device.h"
#include "storage/SessionState.h"
#include "ui/SoundController.h"

namespace q3d {

void RateUsManager::ClickRate() {
    playClickSound();
    openStorePage();
}

std::string RateUsManager::storePageUrl() {
    return sessionState().os == "android" ? config().storeUrlAndroid : config().storeUrlIos;
}

void RateUsManager::openStorePage() { device().openURL(storePageUrl()); }

}  // namespace q3d
