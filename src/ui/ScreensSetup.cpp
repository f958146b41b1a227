/*
 * Builds a scene's screen container, turns the catalog's two lists for that scene into prefab
 * entries and hands them to a new ScreensManager. Placed screens are built at once under the
 * container, while templates become lambdas that build one when called. Those lambdas hold
 * handles, so they give nullptr once the container or canvas is gone.
 */
#include "ui/ScreensSetup.h"

#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "ui/BlockingScreen.h"
#include "ui/ScreenBuilders.h"
#include "ui/ScreenCatalog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

PrefabClass prefabWithFlags(ScreenType type, const ScreenCatalog& catalog, ScreenTemplate obj) {
    const ScreenFlags f = catalog.flags(type);
    return PrefabClass{type, std::move(obj), f.destroyIt, f.isSmallScreen, f.animationOff};
}

}  // namespace

ScreensManager& addScreensManager(GameObject& canvas, const std::string& sceneName,
                                  const ScreenCatalog& catalog) {
    GameObject& container = ui::element(canvas, "Screens", ui::fill());
    const SceneScreens screens = catalog.scene(sceneName);
    std::vector<PrefabClass> prefabs;
    for (ScreenType type : screens.placed) {
        const ScreenBuilder build = screenBuilder(type);
        if (!build) {
            log::error("No Prefab set for screen: " + std::string(screenTypeName(type)));
            // A placed type without a builder gets no entry at all; a template type without one
            // still gets an entry, with its flags and an empty ScreenTemplate.
            continue;
        }
        build(container);
        // Placed screens have no template, only the stack flags.
        prefabs.push_back(prefabWithFlags(type, catalog, {}));
    }
    Handle<GameObject> parent(&container);
    for (ScreenType type : screens.templates) {
        ScreenTemplate copy;
        if (ScreenBuilder build = screenBuilder(type)) {
            copy = [parent, build]() -> GameObject* { return parent ? &build(*parent) : nullptr; };
        }
        prefabs.push_back(prefabWithFlags(type, catalog, std::move(copy)));
    }
    Handle<GameObject> canvasHandle(&canvas);
    // Built under the canvas itself, outside the "Screens" container that holds the stack's
    // screens.
    ScreenTemplate blocking = [canvasHandle]() -> GameObject* {
        return canvasHandle ? &BlockingScreen::build(*canvasHandle) : nullptr;
    };
    GameObject& managerObj = engine().createObject("ScreensManager");
    return managerObj.addComponent<ScreensManager>(
        ScreensManager::SceneData{&container, std::move(prefabs), std::move(blocking)});
}

ScreensManager& addScreensManager(GameObject& canvas, const std::string& sceneName) {
    return addScreensManager(canvas, sceneName, ScreenCatalog::game());
}

}  // namespace q3d
