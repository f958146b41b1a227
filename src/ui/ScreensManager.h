#pragma once
// The screen stack of one scene. Every dialog and overlay is a screen: placed in the scene
// under `parentObject`, or copied from its template (`prefabsclass`) the first time it is
// pushed. The top screen is on screen; the ones below are parked off to the right unless the
// screen above them is a small dialog, which keeps them visible behind it.
//
//   ScreensManager::instance()->pushScreen(ScreenType::InfoDialog, InfoData{.title = "Oops", ...});
//   ScreensManager::instance()->popScreen(ScreenType::Loader);   // wherever it is in the stack
//
// Failures of push and pop are logged; the caller is never told and the stack stays as it was.
// While `isScreenLocked` is set, pushes, pops and the back key do nothing. The back key acts on
// the top screen only; with none open the scene's `backWithNoScreen` gets it. The slides and
// their delays run on real time: a dialog opened while the game stands still still comes in.
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"
#include "ui/PrefabClass.h"
#include "ui/ScreenType.h"

namespace q3d {

class ScreensManager : public Component {
  public:
    // What the scene gives the manager (read when it is created).
    struct SceneData {
        GameObject* parentObject = nullptr;  // the container of all screens
        std::vector<PrefabClass> prefabsclass;
        ScreenTemplate blockingPrefab;
    };

    explicit ScreensManager(SceneData data);

    // The manager of the loaded scene, or nullptr.
    static ScreensManager* instance();

    void pushScreen(ScreenType screen, const ScreenData& data = {});
    void popScreen(ScreenType screen);
    int stackCount() const { return static_cast<int>(screenStack.size()); }
    void showGameBlockScreen();

    // The components of obj (not of its children) implementing the interface T, in
    // component order; getInterface gives the first or nullptr.
    template <class T>
    static T* getInterface(const GameObject& obj) {
        static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
        for (const auto& c : obj.components()) {
            if (c->isDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> getInterfaces(const GameObject& obj) {
        static_assert(std::is_abstract_v<T>, "Specified type is not an interface!");
        std::vector<T*> out;
        for (const auto& c : obj.components()) {
            if (c->isDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // The object of a known screen (placed or copied), or nullptr.
    GameObject* screenObject(ScreenType screen) const;
    // The screen on top, or nullptr.
    GameObject* topScreen() const;
    bool isOnStack(ScreenType screen) const;
    // Whether this scene can show the screen: placed in it, or a template it can copy.
    bool hasScreen(ScreenType screen) const;

    bool isScreenLocked = false;
    float offScreenXPos = 1200.0f;
    float onScreenYPos = 0.0f;
    glm::vec3 offScreenDefaultPos{1600.0f, 0.0f, 0.0f};
    bool isBannerAdVisible = false;
    // The name a placed screen's object is given: its type's enumerator name.
    std::map<ScreenType, std::string> classNameDict;
    std::vector<PrefabClass> prefabsclass;
    Handle<GameObject> parentObject;
    ScreenTemplate blockingPrefab;
    Handle<GameObject> blockingObj;
    // What the back key means while no screen is open (the scene decides; none: nothing).
    Callback backWithNoScreen;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    const PrefabClass* prefabFor(ScreenType screen) const;
    std::optional<ScreenType> typeOf(const GameObject& obj) const;
    GameObject* copyFromTemplate(ScreenType screen);
    void registerPlacedScreens();
    void stackScreen(GameObject& obj, const PrefabClass* prefab);
    void popFromStack(GameObject& obj);
    void updateScreensPosition();
    void updateAds();
    void handleBackKey();
    Task repositionAfter(double seconds);
    Task destroyPoppedAfter(double seconds);

    std::vector<Handle<GameObject>> screenStack;  // back = top
    std::map<ScreenType, Handle<GameObject>> screenMap;
    std::vector<Handle<GameObject>> destroyScreenList;
};

}  // namespace q3d
