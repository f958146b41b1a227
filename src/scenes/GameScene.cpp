/*
 * Builds the pair mode's level in code: the walled arena, the platform with its trapdoor and
 * trigger, the managers, and the heads-up display that ties into them. The managers are components
 * of one object that stays inactive while helpers create the scene's objects and return
 * references, pointers or handles to them. Those results are then stored in the managers' fields,
 * first for the arena and platform, later for the interface, which itself needs the managers to
 * exist. Activating the managers' object comes last, so a new link has to be set before that step
 * to be there when they wake.
 */
#include "scenes/GameScene.h"

#include "gameplay/Animator.h"
#include "gameplay/DragController.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/HintPower.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/TrapdoorBehavior.h"
#include "gameplay/UITextManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/LevelCatalogue.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelSceneWiring.h"
#include "scenes/PlayArea.h"
#include "scenes/TrayFit.h"
#include "scenes/TripleModeUi.h"
#include "scenes/TutorialUi.h"
#include "ui/ScreensSetup.h"
#include "ui/ScreensSizeManager.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

using namespace pairLayout;
using playArea::staticBox;

constexpr float kCameraHeight = 20.0f;
constexpr glm::vec4 kPlatform{0.36f, 0.30f, 0.62f, 1.0f};
constexpr glm::vec4 kPlace{0.93f, 0.90f, 0.98f, 1.0f};
constexpr glm::vec4 kDoor{0.98f, 0.72f, 0.30f, 1.0f};
constexpr glm::vec4 kPit{0.18f, 0.14f, 0.32f, 1.0f};
constexpr glm::vec4 kToggle{0.62f, 0.50f, 0.86f, 0.55f};
constexpr float kDoorWidth = 1.1f;  // each door; the trapdoor is twice as wide
constexpr float kPlatformDepth = 3.2f;

// Objects with the same `meshKey` share one library mesh, so a key must stand for one geometry, as
// it does for the two doors and the two place pads. `make` is a plain function pointer: a lambda
// passed here cannot capture and has to work from constants.
GameObject& visual(Scene& scene, const std::string& name, GameObject* parent, const glm::vec3& localPos,
                   const std::string& meshKey, Mesh (*make)(), const glm::vec4& color) {
    GameObject& o = scene.createObject(name, parent);
    o.setLocalPosition(localPos);
    o.addComponent<MeshRenderer>(meshLibrary().findOrAdd(meshKey, make), color);
    return o;
}

// The position is set in world space after parenting, which is why the pairLayout points can be
// passed unchanged. Set as a local position under the platform root at z -7, position1 would land
// at z -14.
GameObject& anchor(Scene& scene, const std::string& name, GameObject& parent, const glm::vec3& world) {
    GameObject& a = scene.createObject(name, &parent);
    a.setPosition(world);
    return a;
}

// Plain pointers to objects the scene created, kept only long enough for buildGameScene to hand
// them to the tray fit.
struct Walls {
    GameObject* left;
    GameObject* right;
    GameObject* bottom;
    GameObject* top;
    GameObject* toggle;
};

// The walls enclose the pile and the platform: a carried object may travel onto it.
Walls buildArena(Scene& scene, DragController& dc) {
    using namespace playArea;
    floor(scene, floorColor);
    // With the walls at 9.3 and -10.3 the length is 19.6 and the middle -0.5, so the side walls
    // run exactly from the bottom wall's centre line to the top wall's.
    const float length = topWallZ - bottomWallZ;
    const float midZ = (topWallZ + bottomWallZ) * 0.5f;
    GameObject& left = staticBox(scene, "LeftWall", {-sideWallX, 1.5f, midZ}, {0.6f, 3, length}, wallColor);
    GameObject& right = staticBox(scene, "RightWall", {sideWallX, 1.5f, midZ}, {0.6f, 3, length}, wallColor);
    dc.leftWall = Handle<GameObject>(&left);
    dc.rightWall = Handle<GameObject>(&right);
    // The extra 0.6 is one side wall's thickness: 13.8 units reach x 6.9 on both sides, the side
    // walls' outer faces, and close the corners.
    GameObject& bottom =
        staticBox(scene, "BottomWall", {0, 1.0f, bottomWallZ}, {2 * sideWallX + 0.6f, 2, 0.6f}, wallColor);
    GameObject& top =
        staticBox(scene, "TopWall", {0, 1.5f, topWallZ}, {2 * sideWallX + 0.6f, 3, 3.0f}, wallColor);
    // Narrower than the outer walls by design of the numbers: 12.6 units end at x 6.3, the side
    // walls' inner faces, so it fits between them without overlap.
    GameObject& toggle =
        staticBox(scene, "ToggleWall", {0, 1.5f, toggleWallZ}, {2 * sideWallX - 0.6f, 3, 0.3f}, kToggle);
    dc.bottomWall = Handle<GameObject>(&bottom);
    dc.topWall = Handle<GameObject>(&top);
    dc.toggleWall = Handle<GameObject>(&toggle);
    // Leaves out the layer the platform's trigger volume is put on; otherwise a drag ray could hit
    // that tall invisible box before the object inside it.
    dc.dragLayerMask = ~Layers::bit(Layers::IgnoreRaycast);
    return {&left, &right, &bottom, &top, &toggle};
}

// One door hinged at its outer edge; its state swings it down and back up.
Animator& buildDoor(Scene& scene, GameObject& platform, const char* name, float side) {
    GameObject& hinge = scene.createObject(name, &platform);
    // The leaf hangs half a door width back toward the middle. For the left door the hinge is at
    // -1.1 and the leaf's centre at -0.55, so turning the hinge swings the leaf about its outer
    // edge.
    hinge.setLocalPosition({side * kDoorWidth, 0.33f, 0.0f});
    visual(
        scene, std::string(name) + "Leaf", &hinge, {-side * kDoorWidth * 0.5f, 0, 0}, "pairDoorLeaf",
        [] {
            return MeshShapes::box({kDoorWidth - 0.05f, 0.08f, kPlatformDepth - 0.2f}, 0.03f);
        },
        kDoor);
    Animator& animator = hinge.addComponent<Animator>();
    // The leaves point in opposite directions from their hinges, so the angles need opposite signs
    // for both inner edges to drop.
    const float open = side < 0 ? -80.0f : 80.0f;
    animator.addState(side < 0 ? "LeftDoor" : "RightDoor", [open](GameObject& door) {
        TweenManager& tweens = engine().tweens();
        // Playing the state again midway must first drop the earlier swing, or its pending close
        // would pull against the new opening.
        tweens.kill(door);
        // The callback runs after this function has returned, when the door may be gone; the
        // handle lets it check. The full swing takes 0.15 to open, 0.45 waiting and 0.25 to close,
        // 0.85 in all.
        const Handle<GameObject> h(&door);
        tweens.rotateTo(door, {0, 0, open}, 0.15f).onComplete([h] {
            if (h) engine().tweens().rotateTo(*h, {0, 0, 0}, 0.25f).delay(0.45f);
        });
    });
    return animator;
}

// The platform at the bottom of the play area: two place pads either side of the trapdoor,
// the trigger volume above them run by the match manager.
GameObject& buildPlatform(Scene& scene, MatchManager*& platformOut, std::vector<Handle<GameObject>>& pads) {
    GameObject& root = scene.createObject("Platform");
    root.setPosition({0, 0, platformZ});
    const float padWidth = 3.6f;
    for (const float side : {-1.0f, 1.0f}) {
        // The centre works out at 1.1 + 1.8 = 2.9 either side, the x of position1 and position2,
        // and the inner edge meets the trapdoor's outer edge at 1.1.
        GameObject& pad = staticBox(scene, side < 0 ? "PlatformLeft" : "PlatformRight",
                                    {side * (kDoorWidth + padWidth * 0.5f), 0.15f, platformZ},
                                    {padWidth, 0.3f, kPlatformDepth}, kPlatform, true, &root);
        pads.emplace_back(&pad);
        visual(
            scene, "Place", &pad, {0, 0.17f, 0}, "pairPlacePad",
            [] {
                return MeshShapes::box({2.0f, 0.04f, 2.0f}, 0.02f);
            },
            kPlace);
    }
    visual(
        scene, "TrapdoorPit", &root, {0, 0.02f, 0}, "pairPit",
        [] {
            return MeshShapes::box({2 * kDoorWidth, 0.04f, kPlatformDepth}, 0.0f);
        },
        kPit);
    auto& trapdoor = root.addComponent<TrapdoorBehavior>();
    trapdoor.leftDoor = Handle<Animator>(&buildDoor(scene, root, "LeftDoor", -1.0f));
    trapdoor.rightDoor = Handle<Animator>(&buildDoor(scene, root, "RightDoor", 1.0f));

    GameObject& volume = scene.createObject("PlatformTrigger", &root);
    // Raised by half its height so that the volume starts at the platform's base and reaches 5
    // units up; the box shape below takes half extents.
    volume.setLocalPosition({0, triggerSize.y * 0.5f, 0});
    volume.setLayer(Layers::IgnoreRaycast);
    volume.addComponent<Collider>(CollisionShape::box(triggerSize * 0.5f), true);
    MatchManager& platform = volume.addComponent<MatchManager>();
    platform.position1 = Handle<GameObject>(&anchor(scene, "position1", root, position1));
    platform.position2 = Handle<GameObject>(&anchor(scene, "position2", root, position2));
    platform.fusionCenter = Handle<GameObject>(&anchor(scene, "fusionCenter", root, fusionCenter));
    platform.disappearPoint = Handle<GameObject>(&anchor(scene, "disappearPoint", root, disappearPoint));
    platform.rejectForce = rejectForce;
    platform.trapdoor = Handle<TrapdoorBehavior>(&trapdoor);
    // Handed back separately because the return value is the platform's root, which the screen fit
    // needs.
    platformOut = &platform;
    return root;
}

}  // namespace

void buildGameScene(Scene& scene) {
    // The managers are wired before they wake, as scene content is.
    GameObject& managers = scene.createObject("LevelManagers");
    managers.setActive(false);
    // First, so the screen fit has moved the walls before the clock's start drops the objects
    // between them.
    auto& sizes = managers.addComponent<ScreensSizeManager>();
    auto& tray = managers.addComponent<TrayFit>();
    auto& dc = managers.addComponent<DragController>();
    dc.isTouchEnable = true;
    auto& spawner = managers.addComponent<SpawnObjectsManager>();
    auto& clock = managers.addComponent<GameTimeManager>();
    auto& levels = managers.addComponent<LevelManager>();
    auto& texts = managers.addComponent<UITextManager>();

    playArea::topDownCamera(scene, kCameraHeight);
    const Walls walls = buildArena(scene, dc);
    MatchManager* platform = nullptr;
    std::vector<Handle<GameObject>> platformPads;
    GameObject& platformRoot = buildPlatform(scene, platform, platformPads);
    buildLevelCatalogue(scene, spawner, 2);

    GameObject& revealRoot = scene.createObject("NewObjectsParent");
    GameObject& newItem1 = scene.createObject("newItem1", &revealRoot);
    // High above the tray but below the camera at 20, so a revealed object appears in front of the
    // pile.
    newItem1.setPosition({0, 9.0f, 1.0f});
    levels.newItem[0] = Handle<GameObject>(&newItem1);
    levels.newObjectsParent = Handle<GameObject>(&revealRoot);
    clock.confetti1 = Handle<GameObject>(&anchor(scene, "Confetti1", revealRoot, {-3.5f, 6, 4}));
    clock.confetti2 = Handle<GameObject>(&anchor(scene, "Confetti2", revealRoot, {3.5f, 6, 4}));

    SoundController::createInScene();
    GameObject& canvas = ui::canvas();
    const LevelHud hud = buildLevelHud(canvas, clock, levels, texts);

    const LevelManagers wiring{dc, spawner, clock, levels};
    wireLevelManagers(wiring);
    wirePlatform(*platform, wiring);
    const TripleModeUi shared = buildSharedLevelUi(canvas, wiring, hud, nullptr, "Game");

    platform->starManager = shared.starManager;
    platform->multiplier = shared.multiplier;
    platform->mergeFeedback = shared.mergeFeedback;
    platform->hintButton = hud.hintButton;
    // The hint power may be absent; then only this link is skipped.
    if (HintPower* hint = shared.hintPower.get()) hint->matchManager = Handle<MatchManager>(platform);
    GameObject& lessonUi = ui::element(canvas, "PairTutorialUi", ui::fill());
    // Without a panels object the lesson keeps the place it was created in.
    if (hud.panels) lessonUi.setSiblingIndex(hud.panels->siblingIndex());  // under every panel and dialog
    buildPairTutorial(managers, lessonUi, spawner, *platform);

    sizes.bottomStrip = hud.bottomBand;
    sizes.topBanner = hud.topBand;
    sizes.screenBottomObjects = {Handle<GameObject>(&platformRoot)};
    sizes.bottomWalls = {dc.bottomWall};
    // The wall that keeps the pile off the platform stands just above it.
    tray.leftWall = Handle<GameObject>(walls.left);
    tray.rightWall = Handle<GameObject>(walls.right);
    tray.nearWall = Handle<GameObject>(walls.toggle);
    tray.farWall = Handle<GameObject>(walls.top);
    tray.crossWalls = {Handle<GameObject>(walls.bottom)};
    tray.hudAbove = {hud.topBand, hud.multiplierBar};
    tray.shelfBelow = platformPads;
    managers.setActive(true);
}

// Stores the builder under its name; no object is created here.
void registerPairScene() { engine().registerScene("Game", buildGameScene); }

}  // namespace q3d
