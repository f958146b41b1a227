/*
 * Moves one waiting notice into an InfoDialog per call; the lock is tested before takePlayerNotice
 * because pushScreen does nothing while the stack is locked, and the notice taken would never
 * appear.
 */
#include "ui/PlayerNoticeDialog.h"

#include "platform/engine/Engine.h"
#include "storage/PlayerNotices.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {

void showWaitingPlayerNotice(ScreensManager& screens) {
    if (screens.isScreenLocked || screens.isOnStack(ScreenType::InfoDialog)) return;
    const Scene* scene = engine().activeScene();
    if (!scene || scene->name() == "Splash") return;
    auto notice = takePlayerNotice();
    if (!notice) return;
    InfoData data;
    data.title = std::move(notice->title);
    data.infoText = std::move(notice->text);
    screens.pushScreen(ScreenType::InfoDialog, std::move(data));
}

}  // namespace q3d
