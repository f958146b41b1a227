/*
 * Changes to this run's session go through writeSessionState() here, so callers need not hold the
 * state.
 */
#include "app/SessionOperations.h"

#include <utility>

#include "app/AppManager.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

void setBlockInterstitialAds(bool block) { writeSessionState().blockInterstitialAds = block; }

void countInterstitialShown() { writeSessionState().userSession.intShow += 1; }

void countRewardedShown() { writeSessionState().userSession.rvShow += 1; }

bool refreshDeveloperUser() {
    return writeSessionState().isDeveloperUser = AppManager::instance().isDeveloper();
}

std::string takeTargetPanel() {
    SessionState& s = writeSessionState();
    s.targetScene.clear();
    // The exchange returns the old panel and leaves an empty one, so a second call returns an
    // empty string.
    return std::exchange(s.targetPanel, {});
}

}  // namespace q3d
