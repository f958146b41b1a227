/*
 * Builds the triple mode's level in one pass and only then lets it run. The manager components are
 * added to a switched-off object, the arena, shelf and heads-up display are created next, and
 * handles to those pieces are stored in the managers before the object is switched on. The steps
 * feed one another: the slot marks need the camera and the shelf's anchors, and the screen fit
 * needs the shelf and the display's bands. The positions given here are design values, since the
 * screen fit places things again.
 */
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
#include "scenes/PlayArea.h"
#include "scenes/TrayFit.h"
#include "scenes/TripleModeUi.h"
#include "ui/ScreensSetup.h"
#include "ui/ScreensSizeManager.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

using namespace levelLayout;
using playArea::staticBox;

constexpr glm::vec4 kFloor = playArea::floorColor;
constexpr glm::vec4 kWall = playArea::wallColor;
constexpr glm::vec4 kTray{0.36f, 0.30f, 0.62f, 1.0f};
constexpr glm::vec4 kSlot{0.93f, 0.90f, 0.98f, 1.0f};

// Raw pointers for use while the scene is being built; what outlives the build holds a Handle
// instead. The first four are filled by position in buildArena's braces, so their order matters,
// and the pen's stay null until its boxes exist.
struct Walls {
    GameObject* left;
    GameObject* right;
    GameObject* bottom;
    GameObject* top;
    GameObject* penLeft = nullptr;
    GameObject* penRight = nullptr;
    GameObject* penNear = nullptr;
    GameObject* penFar = nullptr;
};

// Gives the same four walls to the DragController as handles and to the caller as pointers, so
// that the screen fit can be told about them later.
Walls buildArena(Scene& scene, DragController& dc, SpawnObjectsManager& spawner) {
    playArea::floor(scene, kFloor);
    // Where the walls stand is the screen's (TrayFit); these are their sizes.
    Walls w{&staticBox(scene, "LeftWall", {-6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}, kWall),
            &staticBox(scene, "RightWall", {6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}, kWall),
            &staticBox(scene, "BottomWall", {0, 1.5f, -6.0f}, {13.8f, 3, 0.6f}, kWall),
            &staticBox(scene, "TopWall", {0, 1.5f, 9.2f}, {13.8f, 3, 3.0f}, kWall)};
    dc.leftWall = Handle<GameObject>(w.left);
    dc.rightWall = Handle<GameObject>(w.right);
    dc.bottomWall = Handle<GameObject>(w.bottom);
    dc.topWall = Handle<GameObject>(w.top);
    // Drag rays hit every layer but the one staticBox puts its boxes on, so they pass through
    // walls, pen and shelf and reach the objects or the floor, which playArea::floor sets back to
    // the default layer.
    dc.dragLayerMask = ~Layers::bit(Layers::IgnoreRaycast);

    // Invisible pen along the walls, higher than them, so nothing of the upper layers of the
    // drop tips over a wall while the fresh objects settle.
    GameObject& pen = scene.createObject("StarterWall");
    // The pen boxes are 12 high against the walls' 3. The left one spans x -6.3 to -5.9, so its
    // outer side lies on the left wall's inner side (-6.6 + 0.3). All four hang under one parent,
    // so the spawner needs a single handle for the whole pen.
    w.penLeft = &staticBox(scene, "PenLeft", {-6.1f, 6, 2.65f}, {0.4f, 12, 10.5f}, kWall, false, &pen);
    w.penRight = &staticBox(scene, "PenRight", {6.1f, 6, 2.65f}, {0.4f, 12, 10.5f}, kWall, false, &pen);
    w.penNear = &staticBox(scene, "PenNear", {0, 6, -2.6f}, {12.6f, 12, 0.4f}, kWall, false, &pen);
    w.penFar = &staticBox(scene, "PenFar", {0, 6, 7.9f}, {12.6f, 12, 0.4f}, kWall, false, &pen);
    spawner.starterWall = Handle<GameObject>(&pen);
    return w;
}

// The shelf: the tray of the bar, its pads and its seven slot anchors under one object, so the
// screen fit scales and moves them together.
struct Shelf {
    GameObject* root;
    GameObject* tray;
    // Index i is the slot counted from the left, and faces[i] belongs to the same pad; buildShelf
    // appends to both lists in each pass to keep them parallel.
    std::vector<Handle<GameObject>> anchors;
    // The pads' top faces. An anchor is kept on the camera's line of sight through its pad's
    // face: an object turning above the pad is seen in the middle of it, not pushed outwards
    // by the perspective.
    std::vector<Handle<GameObject>> faces;
};

Shelf buildShelf(Scene& scene) {
    GameObject& shelf = scene.createObject("Shelf");
    // Placed before it has children: they are given world positions below, and moving the root
    // afterwards would carry them along by another slotZ. Standing on the slot row, it also makes
    // a scale act about the row's middle and not about the world origin.
    shelf.setPosition({0, 0, slotZ});
    GameObject& tray = staticBox(scene, "SlotTray", {0, 0.15f, slotZ},
                                 {slotSpacing * slotCount + 0.5f, 0.3f, 2.1f}, kTray, true, &shelf);
    std::vector<Handle<GameObject>> anchors;
    std::vector<Handle<GameObject>> faces;
    for (int i = 0; i < slotCount; ++i) {
        // Centres the row on x = 0: with seven slots 1.72 apart, slot 0 is at (0 - 3) * 1.72 =
        // -5.16, slot 3 at 0 and slot 6 at 5.16.
        const float x = (static_cast<float>(i) - (slotCount - 1) * 0.5f) * slotSpacing;
        // The pad spans y 0.29 to 0.37, sunk 0.01 into the tray, whose top is at 0.3, so no gap
        // shows between them.
        GameObject& pad = staticBox(scene, "SlotPad" + std::to_string(i), {x, slotPadTop - 0.04f, slotZ},
                                    {slotPadWidth, 0.08f, slotPadDepth}, kSlot, true, &shelf);
        // staticBox adds a collider to every box; the pad is only there to be seen, and the tray
        // below keeps its own.
        pad.getComponent<Collider>()->setEnabled(false);
        GameObject& anchor = scene.createObject("Slot" + std::to_string(i), &shelf);
        // Similar triangles from the camera, which stands over x = 0, z = 0: at height 20 the
        // factor is (20 - 1.2) / (20 - 0.37), about 0.958. The anchor of slot 0 thus moves in from
        // x = -5.16 to about -4.94, and z from -8.1 to about -7.76.
        const float sight = (GameCore::cameraHeight - slotY) / (GameCore::cameraHeight - slotPadTop);
        anchor.setPosition({x * sight, slotY, slotZ * sight});
        anchors.emplace_back(&anchor);
        GameObject& face = scene.createObject("Face", &pad);
        face.setLocalPosition({0, 0.04f, 0});
        faces.emplace_back(&face);
    }
    return {&shelf, &tray, anchors, faces};
}

// Screen anchors of the slots, in canvas units, for the merge flash.
std::vector<Handle<RectTransform>> slotScreenAnchors(GameObject& canvas, const Camera& cam,
                                                     const std::vector<Handle<GameObject>>& slots) {
    // The canvas is taken as 1920 units high with its origin in the middle of the screen. On a
    // 1080 x 2400 screen the scale is 1.25, so a slot seen at pixel (540, 300) gets x = 0 and y =
    // (300 - 1200) / 1.25 = -720. Each handle in `slots` must be live, as it is used unchecked.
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
    // First, so the screen fit has placed the shelf and the tray its walls before the clock's
    // start drops the objects between them.
    auto& sizes = managers.addComponent<ScreensSizeManager>();
    auto& tray = managers.addComponent<TrayFit>();
    auto& dc = managers.addComponent<DragController>();
    auto& spawner = managers.addComponent<SpawnObjectsManager>();
    auto& core = managers.addComponent<GameCore>();
    auto& clock = managers.addComponent<GameTimeManager>();
    auto& levels = managers.addComponent<LevelManager>();
    auto& texts = managers.addComponent<UITextManager>();

    const GameObject& camObj = playArea::topDownCamera(scene, GameCore::cameraHeight);
    const Walls walls = buildArena(scene, dc, spawner);
    const Shelf shelf = buildShelf(scene);
    // Must come before slotScreenAnchors below, which reads this list to place one mark per slot.
    core.placedPosList = shelf.anchors;
    buildLevelCatalogue(scene, spawner, 3);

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
    // The root alone is enough in both lists, because tray, pads, anchors and faces are its
    // descendants and follow it.
    sizes.screenBottomObjects = {Handle<GameObject>(shelf.root)};
    sizes.scaleObjs = {Handle<GameObject>(shelf.root)};
    for (std::size_t i = 0; i < shelf.anchors.size(); ++i)
        sizes.sightPins.push_back({shelf.anchors[i], shelf.faces[i]});
    // Ties each mark to the anchor of the same index, since the marks were computed from the
    // shelf's design position. An empty handle is skipped, and the loop ends with the shorter
    // list.
    for (std::size_t i = 0; i < core.UiPlacedList.size() && i < shelf.anchors.size(); ++i) {
        if (core.UiPlacedList[i])
            sizes.pinnedMarks.push_back(
                {Handle<GameObject>(&core.UiPlacedList[i]->gameObject()), shelf.anchors[i]});
    }
    tray.leftWall = Handle<GameObject>(walls.left);
    tray.rightWall = Handle<GameObject>(walls.right);
    // Near means low z and far means high z: the camera looks down with +z up the screen, so the
    // bottom wall (z = -6) is the near one and the top wall (z = 9.2) the far one.
    tray.nearWall = Handle<GameObject>(walls.bottom);
    tray.farWall = Handle<GameObject>(walls.top);
    tray.penLeft = Handle<GameObject>(walls.penLeft);
    tray.penRight = Handle<GameObject>(walls.penRight);
    tray.penNear = Handle<GameObject>(walls.penNear);
    tray.penFar = Handle<GameObject>(walls.penFar);
    tray.hudAbove = {hud.topBand, hud.multiplierBar};
    tray.shelfBelow = {Handle<GameObject>(shelf.tray)};
    // Must stay last: the managers wake here, and a handle assigned further down would still be
    // empty when they do.
    managers.setActive(true);
}

}  // namespace q3d
