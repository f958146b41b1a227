#include "scenes/NewGameModeScene.h"

#include "gameplay/DragController.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/UITextManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelSceneWiring.h"
#include "scenes/ObjectCatalogue.h"
#include "scenes/TripleModeUi.h"
#include "ui/ScreensSetup.h"
#include "ui/ScreensSizeManager.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

using namespace levelLayout;

constexpr glm::vec4 kFloor{0.97f, 0.86f, 0.72f, 1.0f};
constexpr glm::vec4 kWall{0.62f, 0.50f, 0.86f, 1.0f};
constexpr glm::vec4 kTray{0.36f, 0.30f, 0.62f, 1.0f};
constexpr glm::vec4 kSlot{0.93f, 0.90f, 0.98f, 1.0f};

// A static box with a mesh, on the layer that pick rays skip unless it is the floor.
GameObject& staticBox(Scene& scene, const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                      const glm::vec4& color, bool visible = true, GameObject* parent = nullptr) {
    GameObject& o = scene.createObject(name, parent);
    o.setPosition(pos);
    if (visible) {
        const std::string key =
            "levelBox" + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
        o.addComponent<MeshRenderer>(
            meshLibrary().findOrAdd(key, [&] { return MeshShapes::box(size, 0.25f); }), color);
    }
    o.addComponent<Collider>(CollisionShape::box(size * 0.5f));
    o.setLayer(Layers::IgnoreRaycast);
    return o;
}

GameObject& buildCamera(Scene& scene) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0.0f, GameCore::cameraHeight, 0.0f});
    cam.setEulerAngles({90.0f, 0.0f, 0.0f});  // looks straight down, +z is up on the screen
    Camera& c = cam.addComponent<Camera>();
    c.fieldOfView = 60.0f;
    c.backgroundColor = {0.45f, 0.38f, 0.72f, 1.0f};
    return cam;
}

struct Walls {
    GameObject* left;
    GameObject* right;
    GameObject* bottom;
    GameObject* top;
};

Walls buildArena(Scene& scene, DragController& dc, SpawnObjectsManager& spawner) {
    GameObject& floor = staticBox(scene, "Floor", {0, -0.5f, 0}, {16, 1, 26}, kFloor);
    floor.setLayer(Layers::Default);  // a release over empty floor must hit something
    Walls w{&staticBox(scene, "LeftWall", {-6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}, kWall),
            &staticBox(scene, "RightWall", {6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}, kWall),
            &staticBox(scene, "BottomWall", {0, 1.0f, -6.0f}, {13.8f, 2, 0.6f}, kWall),
            // Just under the multiplier bar, so no object lands beneath the bar or the top band.
            &staticBox(scene, "TopWall", {0, 1.5f, 8.0f}, {13.8f, 3, 0.6f}, kWall)};
    dc.leftWall = Handle<GameObject>(w.left);
    dc.rightWall = Handle<GameObject>(w.right);
    dc.bottomWall = Handle<GameObject>(w.bottom);
    dc.topWall = Handle<GameObject>(w.top);
    dc.toggleWall =
        Handle<GameObject>(&staticBox(scene, "ToggleWall", {0, 1.5f, -5.4f}, {13, 3, 0.4f}, kWall, false));
    dc.dragLayerMask = ~Layers::bit(Layers::IgnoreRaycast);

    // Objects drop anywhere from 4 margins above the bottom wall to 1 below the top one: with
    // the default margin of 2 they only filled the top 40% of the board. The triple mode drags
    // nothing, so the margin serves the drop alone here.
    dc.wallWidth = 1;
    // Invisible pen around the whole drop zone, higher than the walls, so nothing bounces out
    // while the fresh objects settle.
    GameObject& pen = scene.createObject("StarterWall");
    staticBox(scene, "PenLeft", {-6.1f, 6, 2.65f}, {0.4f, 12, 10.5f}, kWall, false, &pen);
    staticBox(scene, "PenRight", {6.1f, 6, 2.65f}, {0.4f, 12, 10.5f}, kWall, false, &pen);
    staticBox(scene, "PenNear", {0, 6, -2.6f}, {12.6f, 12, 0.4f}, kWall, false, &pen);
    staticBox(scene, "PenFar", {0, 6, 7.9f}, {12.6f, 12, 0.4f}, kWall, false, &pen);
    spawner.starterWall = Handle<GameObject>(&pen);
    return w;
}

// The tray of the bar and its seven slot anchors.
std::vector<Handle<GameObject>> buildSlots(Scene& scene, std::vector<Handle<GameObject>>& bottomObjects) {
    GameObject& tray =
        staticBox(scene, "SlotTray", {0, 0.15f, slotZ}, {slotSpacing * slotCount + 0.5f, 0.3f, 2.1f}, kTray);
    bottomObjects.emplace_back(&tray);
    std::vector<Handle<GameObject>> anchors;
    for (int i = 0; i < slotCount; ++i) {
        const float x = (static_cast<float>(i) - (slotCount - 1) * 0.5f) * slotSpacing;
        GameObject& pad = staticBox(scene, "SlotPad" + std::to_string(i), {x, slotPadTop - 0.04f, slotZ},
                                    {slotPadWidth, 0.08f, slotPadDepth}, kSlot);
        pad.getComponent<Collider>()->setEnabled(false);
        bottomObjects.emplace_back(&pad);
        GameObject& anchor = scene.createObject("Slot" + std::to_string(i));
        // On the camera's line of sight through the pad's middle: an object turning above the
        // pad is seen in the middle of it, not pushed outwards by the perspective.
        const float sight = (GameCore::cameraHeight - slotY) / (GameCore::cameraHeight - slotPadTop);
        anchor.setPosition({x * sight, slotY, slotZ * sight});
        anchors.emplace_back(&anchor);
        bottomObjects.emplace_back(&anchor);
    }
    return anchors;
}

// Screen anchors of the slots, in canvas units, for the merge flash.
std::vector<Handle<RectTransform>> slotScreenAnchors(GameObject& canvas, const Camera& cam,
                                                     const std::vector<Handle<GameObject>>& slots) {
    std::vector<Handle<RectTransform>> out;
    const float scale = static_cast<float>(screen().height) / 1920.0f;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const glm::vec3 p = cam.worldToScreenPoint(slots[i]->position());
        const float x = (p.x - static_cast<float>(screen().width) * 0.5f) / scale;
        const float y = (p.y - static_cast<float>(screen().height) * 0.5f) / scale;
        GameObject& a = ui::element(canvas, "UiSlot" + std::to_string(i), ui::at(x, y, 10, 10));
        out.emplace_back(&rectTransformOf(a));
    }
    return out;
}

}  // namespace

void buildNewGameModeScene(Scene& scene) {
    // The managers are wired before they wake, as scene content is.
    GameObject& managers = scene.createObject("LevelManagers");
    managers.setActive(false);
    auto& dc = managers.addComponent<DragController>();
    auto& spawner = managers.addComponent<SpawnObjectsManager>();
    auto& core = managers.addComponent<GameCore>();
    auto& clock = managers.addComponent<GameTimeManager>();
    auto& levels = managers.addComponent<LevelManager>();
    auto& texts = managers.addComponent<UITextManager>();
    auto& sizes = managers.addComponent<ScreensSizeManager>();
    managers.setPosition({0, spawnHeight, 0});

    const GameObject& camObj = buildCamera(scene);
    const Walls walls = buildArena(scene, dc, spawner);
    std::vector<Handle<GameObject>> bottomObjects;
    core.placedPosList = buildSlots(scene, bottomObjects);
    buildLevelCatalogue(scene, {&spawner.draggablesA, &spawner.draggablesB, &spawner.draggablesC});

    GameObject& revealRoot = scene.createObject("NewObjectsParent");
    GameObject& newItem1 = scene.createObject("newItem1", &revealRoot);
    newItem1.setPosition({0, 9.0f, 1.0f});
    levels.newItem[0] = Handle<GameObject>(&newItem1);
    levels.newObjectsParent = Handle<GameObject>(&revealRoot);

    GameObject& c1 = scene.createObject("Confetti1");
    c1.setPosition({-3.5f, 6, 4});
    GameObject& c2 = scene.createObject("Confetti2");
    c2.setPosition({3.5f, 6, 4});
    clock.confetti1 = Handle<GameObject>(&c1);
    clock.confetti2 = Handle<GameObject>(&c2);

    SoundController::createInScene();
    GameObject& canvas = ui::canvas();
    const LevelHud hud = buildLevelHud(canvas, clock, levels, texts);
    core.UiPlacedList = slotScreenAnchors(canvas, *camObj.getComponent<Camera>(), core.placedPosList);
    GameObject& flash = scene.createObject("MergeFlash");
    core.mergeImage = Handle<FlipBook>(&flash.addComponent<FlipBook>());

    const LevelManagers shared{dc, spawner, clock, levels};
    wireLevelManagers(shared);
    wireSlotBar(core, shared);
    core.hintBtn = hud.hintButton;
    buildSharedLevelUi(canvas, shared, hud, &core, "NewGameMode");

    sizes.bottomStrip = hud.bottomBand;
    sizes.topBanner = hud.topBand;
    sizes.screenBottomObjects = bottomObjects;
    sizes.bottomWalls = {Handle<GameObject>(walls.bottom), dc.toggleWall};
    for (const Handle<RectTransform>& slot : core.UiPlacedList) {
        if (slot) sizes.bottomMarks.emplace_back(&slot->gameObject());
    }
    sizes.leftWall = Handle<GameObject>(walls.left);
    sizes.rightWall = Handle<GameObject>(walls.right);
    managers.setActive(true);
}

}  // namespace q3d
