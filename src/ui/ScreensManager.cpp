/*
 * Runs the loaded scene's stack of screens. A push finds the screen's object or copies it from a
 * template, stacks it and then calls Init; a pop unstacks it, moves it out and calls CleanUp.
 * screenMap ties each type to its object and screenStack holds the order, from which
 * updateScreensPosition works out who is visible and updateAds whether the banner shows. awake
 * must run first, because it sets the parking position and registers the placed screens. While
 * isScreenLocked is set, pushes, pops and the back key are ignored.
 */
#include "ui/ScreensManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/contract.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PreferenceKeys.h"
#include "ui/BannerSwitch.h"
#include "ui/BlockingScreen.h"
#include "ui/PlayerNoticeDialog.h"
#include "ui/SceneBuildOrder.h"
#include "ui/TransitionManager.h"

namespace q3d {
namespace {

Handle<ScreensManager>& currentInstance() {
    static Handle<ScreensManager> manager;
    return manager;
}

std::string nameOf(ScreenType screen) { return std::string(screenTypeName(screen)); }

}  // namespace

ScreensManager::ScreensManager(SceneData data)
    : prefabsclass(std::move(data.prefabsclass)),
      parentObject(data.parentObject),
      blockingPrefab(std::move(data.blockingPrefab)) {}

ScreensManager* ScreensManager::instance() { return currentInstance().get(); }

void ScreensManager::awake() {
    Handle<ScreensManager>& current = currentInstance();
    // A second manager removes its own object and leaves before it touches the shared handle, so
    // the first one stays in charge.
    if (current && current.get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    current = Handle<ScreensManager>(this);
    screenStack.clear();
    destroyScreenList.clear();

    // Parked screens must sit just past the right edge whatever the window's width.
    const float widthFactor = static_cast<float>(screen().width) / 1080.0f;
    // A window 1080 wide gives 1200, one 2160 wide gives 2400, and one 720 wide falls under the
    // factor of 1 and gets 1800.
    offScreenXPos = widthFactor < 1.0f ? 1800.0f : widthFactor * 1200.0f;
    // A window wider than tall makes the canvas wider than that: a parked screen (and its
    // full-screen backdrop) must still clear the whole canvas, or it covers the scene.
    const Canvas* canvas = parentObject ? rectTransformOf(*parentObject).canvas() : nullptr;
    // Without a canvas the width is estimated from the reference height and the window's shape;
    // the lower bound of 1 avoids a division by zero.
    const float canvasWidth = canvas ? canvas->size().x
                                     : Canvas{}.referenceResolution.y * static_cast<float>(screen().width) /
                                           static_cast<float>(std::max(1, screen().height));
    // Takes the larger of the two: with 1200 from above and a canvas 1920 wide, screens park at
    // 1980.
    offScreenXPos = std::max(offScreenXPos, canvasWidth + 60.0f);
    TransitionManager::setPosForDevice(onScreenYPos, offScreenXPos);

    // Numbers without a name, such as the retired 35, are left out. The bound is the last
    // enumerator: a type added after it must move the bound, or registerPlacedScreens will skip
    // that screen.
    for (int value = 0; value <= static_cast<int>(ScreenType::DailyQuestScreen); ++value) {
        const auto type = static_cast<ScreenType>(value);
        if (!screenTypeName(type).empty()) classNameDict[type] = nameOf(type);
    }
    // Needs the name table and the final offScreenXPos from the steps above.
    registerPlacedScreens();

    if (BlockingScreen::isGameBlocked()) showGameBlockScreen();
}

void ScreensManager::registerPlacedScreens() {
    GameObject* container = parentObject.get();
    if (!container) return;
    std::vector<Component*> components;
    container->getComponentsInChildren<Component>(components, /*includeInactive=*/true);
    for (std::size_t index = 0; index < components.size(); ++index) {
        // Caught for each component, so one that throws is logged and the rest are still
        // registered.
        try {
            Component& c = *components[index];
            const auto* placed = dynamic_cast<const IScreen*>(&c);
            if (!placed || !classNameDict.count(placed->screenType())) continue;
            const ScreenType type = placed->screenType();
            GameObject& obj = c.gameObject();
            obj.setName(classNameDict[type]);
            obj.setLocalPosition({offScreenXPos, onScreenYPos, 0.0f});
            // If two placed screens share a type, the later one found takes the entry.
            screenMap[type] = Handle<GameObject>(&obj);
        } catch (const std::exception& e) {
            log::error("Exception: index: " + std::to_string(index) + ", " + e.what());
        }
    }
}

void ScreensManager::start() {
    // Reset first, so that updateAds sees a change and switches the banner on when the stack is
    // empty.
    isBannerAdVisible = false;
    const int buildIndex = activeSceneBuildIndex();
    if (buildIndex > 1) {
        updateAds();
    } else if (buildIndex >= 0) {
        // The start-up and home scenes turn the banner off; a scene with index -1 leaves it as it
        // is.
        switchBanner(false);
    }
}

void ScreensManager::onDestroy() {
    screenStack.clear();
    // Only the registered manager clears the handle; a duplicate removed by awake must not
    // unregister the first.
    if (currentInstance().get() == this) currentInstance().reset();
}

const PrefabClass* ScreensManager::prefabFor(ScreenType screen) const {
    for (const PrefabClass& p : prefabsclass) {
        if (p.type == screen) return &p;
    }
    return nullptr;
}

GameObject* ScreensManager::screenObject(ScreenType screen) const {
    auto it = screenMap.find(screen);
    return it == screenMap.end() ? nullptr : it->second.get();
}

std::optional<ScreenType> ScreensManager::typeOf(const GameObject& obj) const {
    for (const auto& [type, handle] : screenMap) {
        if (handle.get() == &obj) return type;
    }
    return std::nullopt;
}

GameObject* ScreensManager::topScreen() const {
    return screenStack.empty() ? nullptr : screenStack.back().get();
}

bool ScreensManager::isOnStack(ScreenType screen) const {
    GameObject* obj = screenObject(screen);
    for (const Handle<GameObject>& h : screenStack) {
        // The test of obj matters: a missing screen would otherwise match a stack entry whose
        // object is gone, since both read as null.
        if (obj && h.get() == obj) return true;
    }
    return false;
}

bool ScreensManager::hasScreen(ScreenType screen) const {
    if (screenObject(screen)) return true;
    const PrefabClass* prefab = prefabFor(screen);
    return prefab && prefab->obj;
}

// Returns nullptr, with a log line, when there is no template, when it throws or when it yields
// nothing. A copy that succeeds is entered in screenMap, so later pushes reuse it until a pop with
// destroyIt removes the entry.
GameObject* ScreensManager::copyFromTemplate(ScreenType screen) {
    const PrefabClass* prefab = prefabFor(screen);
    if (!prefab || !prefab->obj) {
        log::error("No Prefab set for screen: " + nameOf(screen));
        return nullptr;
    }
    GameObject* copy = nullptr;
    try {
        copy = prefab->obj();
    } catch (const std::exception& e) {
        log::error(std::string("Exception: ") + e.what());
    }
    if (!copy) {
        log::error("Prefab is null for screen: " + nameOf(screen));
        return nullptr;
    }
    copy->setParent(parentObject.get(), /*worldPositionStays=*/false);
    copy->setLocalScale(glm::vec3(1.0f));
    copy->setLocalPosition(offScreenDefaultPos);
    copy->setName(nameOf(screen));
    screenMap[screen] = Handle<GameObject>(copy);
    return copy;
}

void ScreensManager::pushScreen(ScreenType screen, const ScreenData& data) {
    Q3D_ASSERT(!screenTypeName(screen).empty(),
               "pushScreen: a number that names no screen was cast to ScreenType");
    if (isScreenLocked) return;
    GameObject* obj = nullptr;
    if (auto it = screenMap.find(screen); it != screenMap.end()) {
        obj = it->second.get();
        // A registered screen whose object is gone is refused here; the template is used only for
        // types with no entry at all.
        if (!obj) {
            log::error("Screen object is missing for screen: " + nameOf(screen));
            return;
        }
    } else {
        obj = copyFromTemplate(screen);
        if (!obj) return;
    }
    IScreen* iscreen = getInterface<IScreen>(*obj);
    if (!iscreen) {
        log::error("No interface for screen: " + nameOf(screen));
        return;
    }
    // Stacked before Init, so an Init that pushes or pops screens already finds this one in its
    // place.
    stackScreen(*obj, prefabFor(screen));
    iscreen->Init(data);
}

void ScreensManager::stackScreen(GameObject& obj, const PrefabClass* prefab) {
    screenStack.emplace_back(&obj);
    obj.setAsLastSibling();
    if (prefab && prefab->animationOff) {
        // Without a slide, the re-positioning 0.3 s later brings the screen in; with one, pushIn's
        // callback triggers it.
        TransitionManager::setOffScreenPos(&obj);
        startSequence(repositionAfter(0.3));
    } else {
        Handle<ScreensManager> self(this);
        TransitionManager::pushIn(&obj, [self] {
            if (self) self->updateScreensPosition();
        });
    }
}

Task ScreensManager::repositionAfter(double seconds) {
    co_await waitSecondsRealtime(seconds);
    updateScreensPosition();
}

void ScreensManager::popScreen(ScreenType screen) {
    Q3D_ASSERT(!screenTypeName(screen).empty(),
               "popScreen: a number that names no screen was cast to ScreenType");
    if (isScreenLocked) return;
    auto it = screenMap.find(screen);
    if (it == screenMap.end()) return;
    GameObject* obj = it->second.get();
    IScreen* iscreen = obj ? getInterface<IScreen>(*obj) : nullptr;
    if (!iscreen) {
        log::error("No interface for screen: " + nameOf(screen));
        return;
    }
    // Must come before the re-positioning, so that the screen beneath counts as the top and is
    // brought back into view.
    popFromStack(*obj);
    updateScreensPosition();

    const PrefabClass* prefab = prefabFor(screen);
    // A screen stacked twice stays where the re-positioning put it until its last pop.
    if (!isOnStack(screen)) {
        if (prefab && prefab->animationOff) {
            TransitionManager::setOffScreenPos(obj);
        } else {
            TransitionManager::popOut(obj);
        }
    }
    iscreen->CleanUp();

    if (prefab && prefab->destroyIt) {
        destroyScreenList.emplace_back(obj);
        // The entry goes at once, though the object lives on for the moving out: a push during the
        // wait then makes a new copy instead of reusing one about to be destroyed.
        screenMap.erase(screen);
        startSequence(destroyPoppedAfter(0.3));
    }
}

void ScreensManager::popFromStack(GameObject& obj) {
    // The entry nearest the top goes; the screens above it keep their order.
    for (auto it = screenStack.rbegin(); it != screenStack.rend(); ++it) {
        if (it->get() == &obj) {
            // A reverse iterator's base lies one past its element, hence the step by next. Popping
            // A from A, B, A removes the last A and leaves A, B.
            screenStack.erase(std::next(it).base());
            return;
        }
    }
}

Task ScreensManager::destroyPoppedAfter(double seconds) {
    co_await waitSecondsRealtime(seconds);
    for (const Handle<GameObject>& h : destroyScreenList) {
        // An object destroyed by other means during the wait reads as null and is skipped.
        if (GameObject* o = h.get()) engine().destroy(o);
    }
    destroyScreenList.clear();
}

// Walks from the top down, with showNext telling whether the screen below may be seen. For a full
// screen A under dialogs B and C, C shows, then B, then A; A is not small, so whatever lies below
// A is parked past the right edge.
void ScreensManager::updateScreensPosition() {
    updateAds();
    if (screenStack.empty()) return;
    bool showNext = false;
    for (auto it = screenStack.rbegin(); it != screenStack.rend(); ++it) {
        GameObject* obj = it->get();
        if (!obj) {
            // A caller destroyed a screen without popping it. Debug builds stop here; a player's
            // game logs it and reloads the scene, which rebuilds the stack.
            Q3D_ASSERT(obj,
                       "a screen on the stack was destroyed: pop it (popScreen) instead of destroying it");
            log::error("ScreenManager-updateScreensPosition: a screen on the stack was destroyed");
            if (const Scene* scene = engine().activeScene()) engine().loadScene(scene->name());
            // Leaves at once, since the walk must not go on over a stack that the reload replaces.
            return;
        }
        const std::optional<ScreenType> type = typeOf(*obj);
        const PrefabClass* prefab = type ? prefabFor(*type) : nullptr;
        if (it == screenStack.rbegin()) {
            obj->setLocalPosition({0.0f, onScreenYPos, 0.0f});
            // With no template record the top screen counts as full and hides those below, while
            // one further down, at the next branch, lets the view through.
            showNext = prefab ? prefab->isSmallScreen : false;
        } else if (showNext) {
            obj->setLocalPosition({0.0f, onScreenYPos, 0.0f});
            showNext = prefab ? prefab->isSmallScreen : true;
        } else {
            obj->setLocalPosition({offScreenXPos, onScreenYPos, 0.0f});
            showNext = false;
        }
    }
}

// Switches the banner only when the stack turns empty or stops being empty, so repeated calls cost
// nothing. Scenes with an index below 2 are left alone.
void ScreensManager::updateAds() {
    if (activeSceneBuildIndex() < 2) return;
    if (screenStack.empty() && !isBannerAdVisible) {
        switchBanner(true);
        isBannerAdVisible = true;
    } else if (!screenStack.empty() && isBannerAdVisible) {
        switchBanner(false);
        isBannerAdVisible = false;
    }
}

void ScreensManager::lateUpdate() {
    // Late, so the back key is seen after every other update of the frame.
    if (Input::backPressed()) handleBackKey();
    // Comes after the back key, so a press handled in this frame cannot close a notice that is
    // pushed in the same frame.
    showWaitingPlayerNotice(*this);
}

void ScreensManager::handleBackKey() {
    if (isScreenLocked) return;
    if (screenStack.empty()) {
        // With nothing stacked, the key goes to the scene's own handler, if one is set.
        if (backWithNoScreen) backWithNoScreen();
        return;
    }
    GameObject* top = screenStack.back().get();
    if (!top) return;
    IScreen* iscreen = typeOf(*top) ? getInterface<IScreen>(*top) : nullptr;
    if (!iscreen) {
        log::error("No interface for gameObj: " + top->name());
        return;
    }
    // An exception from a screen is logged here, so lateUpdate still goes on to the notices.
    try {
        iscreen->OnBtnBack();
    } catch (const std::exception& e) {
        log::error(std::string("Back key: ") + e.what());
    }
}

void ScreensManager::showGameBlockScreen() {
    // Stored before anything is shown, so the block is recorded even if no screen can be built; a
    // failed save is logged and the screen still comes up.
    prefs().setInt(PrefKeys::BlockingScreen, 100);
    if (!prefs().save()) log::error("ScreensManager: the blocking screen's state is not on disk");
    // A repeated call stores the state again but builds no second screen.
    if (blockingObj || !blockingPrefab) return;
    GameObject* obj = blockingPrefab();
    if (!obj) return;
    obj->setName("BlockingScreen");
    obj->setParent(engine().find("Canvas", /*includeInactive=*/true), /*worldPositionStays=*/false);
    obj->setLocalScale(glm::vec3(1.0f));
    obj->setLocalPosition({1600.0f, 0.0f, 0.0f});
    // Held apart from screenMap and screenStack, so popScreen and the stack's back handling do not
    // reach it.
    blockingObj = Handle<GameObject>(obj);
    if (auto* blocking = obj->getComponent<BlockingScreen>()) blocking->showBlockScreen();
}

}  // namespace q3d
