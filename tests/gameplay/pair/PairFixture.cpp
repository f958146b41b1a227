/*
 * Builds a small playable pair level in code and gives the tests handles to its parts. SetUp
 * registers the scene, loadLevel stores a level row and the player's level before loading it, and
 * loadEmptyLevel then clears what was spawned so that put and drop can place chosen objects. The
 * scene builder creates the managers switched off, connects them to the walls, the platform and
 * the panels, and switches them on last.
 */
#include "PairFixture.h"

#include <algorithm>

#include "gameplay/LevelManager.h"
#include "gameplay/TrapdoorBehavior.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "scenes/GameScene.h"
#include "scenes/PlayArea.h"
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/PlayerStateWrite.h"
#include "storage/Utillites.h"
#include "support/LevelParts.h"
#include "support/TestAssets.h"
#include "ui/SoundController.h"

namespace q3d::test {
namespace {

// An object with nothing but a name and a position, used as a target point for the platform.
GameObject& anchor(Scene& scene, const std::string& name, const glm::vec3& pos) {
    GameObject& a = scene.createObject(name);
    a.setPosition(pos);
    return a;
}

// The door has one state, named after itself, that does nothing. The trapdoor gets an animator to
// work with while no door geometry moves.
Animator& door(Scene& scene, const char* name) {
    Animator& a = scene.createObject(name).addComponent<Animator>();
    a.addState(name, [](GameObject&) {});
    return a;
}

void buildTestLevel(Scene& scene) {
    const float z = PairFixture::kPlatformZ;
    GameObject& managers = scene.createObject("Managers");
    // Kept inactive until every reference below is set; otherwise the components could start with
    // empty handles. The last line of this function switches them on.
    managers.setActive(false);
    managers.setPosition({0, 7, 0});
    auto& dc = managers.addComponent<DragController>();
    dc.isTouchEnable = true;
    auto& spawner = managers.addComponent<SpawnObjectsManager>();
    auto& clock = managers.addComponent<GameTimeManager>();
    auto& levels = managers.addComponent<LevelManager>();
    auto& stars = managers.addComponent<StarManager>();
    auto& multiplier = managers.addComponent<MultiplierBehavior>();
    auto& hintPower = managers.addComponent<HintPower>();
    const TestLevel level{{dc, spawner, clock, levels}, stars, multiplier};

    playArea::topDownCamera(scene, 20.0f);
    const auto box = [&](const char* name, const glm::vec3& pos, const glm::vec3& size) -> GameObject& {
        return playArea::staticBox(scene, name, pos, size, playArea::wallColor, false);
    };
    // One unit thick and centred at y = -0.5, which puts the walking surface at y = 0, the height
    // the drag tests use for floor touches.
    box("Floor", {0, -0.5f, 0}, {40, 1, 40}).setLayer(Layers::Default);
    // The side walls are 0.6 thick and centred at 6.6 to either side, so their inner faces are at
    // 6.3. That leaves 12.6 units between them, the width of the toggle wall below.
    dc.leftWall = Handle<GameObject>(&box("LeftWall", {-6.6f, 1.5f, -0.5f}, {0.6f, 3, 19.6f}));
    dc.rightWall = Handle<GameObject>(&box("RightWall", {6.6f, 1.5f, -0.5f}, {0.6f, 3, 19.6f}));
    dc.bottomWall = Handle<GameObject>(&box("BottomWall", {0, 1.0f, -10.3f}, {13.8f, 2, 0.6f}));
    dc.topWall = Handle<GameObject>(&box("TopWall", {0, 1.5f, 9.3f}, {13.8f, 3, 0.6f}));
    // Keeps the fresh drop off the platform, as the scene's does.
    dc.toggleWall = Handle<GameObject>(&box("ToggleWall", {0, 1.5f, -4.6f}, {12.6f, 3, 0.3f}));
    // Drag rays can hit every layer except IgnoreRaycast.
    dc.dragLayerMask = ~Layers::bit(Layers::IgnoreRaycast);
    box("PlatformPad", {0, 0.15f, z}, {9, 0.3f, 3.2f});

    GameObject& volume = scene.createObject("PlatformTrigger");
    volume.setPosition({0, 2.5f, z});
    // The box is given by half sizes: 9 by 5 by 3.2 units, which covers the platform pad's area
    // and reaches from y = 0 up to 5.
    volume.addComponent<Collider>(CollisionShape::box({4.5f, 2.5f, 1.6f}), true);
    auto& platform = volume.addComponent<MatchManager>();
    auto& trapdoor = volume.addComponent<TrapdoorBehavior>();
    trapdoor.leftDoor = Handle<Animator>(&door(scene, "LeftDoor"));
    trapdoor.rightDoor = Handle<Animator>(&door(scene, "RightDoor"));
    platform.trapdoor = Handle<TrapdoorBehavior>(&trapdoor);
    platform.position1 = Handle<GameObject>(&anchor(scene, "position1", {-2.2f, 0.9f, z}));
    platform.position2 = Handle<GameObject>(&anchor(scene, "position2", {2.2f, 0.9f, z}));
    platform.fusionCenter = Handle<GameObject>(&anchor(scene, "fusionCenter", {0, 2.0f, z}));
    // Below the floor, whereas the fusion point lies above the pad.
    platform.disappearPoint = Handle<GameObject>(&anchor(scene, "disappearPoint", {0, -2.5f, z}));
    platform.rejectForce = pairLayout::rejectForce;

    // Both lists are filled with the same range of kinds, so one kind number finds an object in
    // list A and its twin in list B.
    buildBoxCatalogue(scene, {&spawner.draggablesA, &spawner.draggablesB}, PairFixture::kKinds, false);
    buildRevealAnchor(scene, levels);

    SoundController::createInScene();
    GameObject& canvas = ui::canvas();
    buildLevelPanels(canvas, level);
    Button& hint = buildHintButton(canvas);

    // Wiring comes after all the parts, panels and the hint button exist, because it hands out
    // references between them.
    wireTestLevel(level);
    wirePlatform(platform, level.managers);
    platform.starManager = Handle<StarManager>(&stars);
    platform.multiplier = Handle<MultiplierBehavior>(&multiplier);
    platform.hintButton = Handle<Button>(&hint);
    hintPower.spawnObjectsManager = Handle<SpawnObjectsManager>(&spawner);
    hintPower.matchManager = Handle<MatchManager>(&platform);
    hintPower.hintButton = Handle<Button>(&hint);
    managers.setActive(true);
}

}  // namespace

void PairFixture::SetUp() {
    // The screen size is fixed before the base SetUp runs, so the conversion from world to screen
    // points is the same on every machine.
    screen().width = 1080;
    screen().height = 1920;
    GameFixture::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    Utillites::saveGameMode(GamePlayMode::MATCH_2X);  // the scene's sound controller reloads the settings
    engine().registerScene("PairTest", buildTestLevel);
    engine().registerScene("Main", [](Scene&) {});
    touch = std::make_unique<TouchDriver>();
}

void PairFixture::TearDown() {
    // The touch driver was created after the base set up the game, so it goes first.
    touch.reset();
    GameFixture::TearDown();
}

void PairFixture::setRows(const std::vector<GameLevel>& rows) {
    ASSERT_TRUE(DatabaseManager::instance().updateGameLevels(rows));
}

// Row and current level are written before the scene loads, because the level is chosen from them
// at its start. A curLevel above 0 is used as given; otherwise the row's own number is taken, so a
// row with levelNo 1 makes level 1 current.
void PairFixture::loadLevel(const GameLevel& row, int curLevel) {
    setRows({row});
    writePlayerState().userProfile.curLevel = curLevel > 0 ? curLevel : row.levelNo;
    h->load("PairTest");
    Scene* s = engine().activeScene();
    ASSERT_NE(s, nullptr);
    // The pointers belong to the scene just loaded, so each load looks them up again; those from
    // an earlier load must not be used.
    dc = s->findObjectOfType<DragController>();
    platform = s->findObjectOfType<MatchManager>();
    clock = s->findObjectOfType<GameTimeManager>();
    spawner = s->findObjectOfType<SpawnObjectsManager>();
    stars = s->findObjectOfType<StarManager>();
    multiplier = s->findObjectOfType<MultiplierBehavior>();
    hintPower = s->findObjectOfType<HintPower>();
    leftDoor = s->find("LeftDoor")->getComponent<Animator>();
    rightDoor = s->find("RightDoor")->getComponent<Animator>();
    hint = s->find("HintButton")->getComponent<Button>();
    h->frames(1);  // start: the clock spawns the level
}

void PairFixture::loadEmptyLevel(int objCount) {
    GameLevel row;
    row.levelNo = 1;
    row.time = 90;
    row.objCount = objCount;
    row.objList = "1,2,3,4,5,6,7,8";
    loadLevel(row);
    // The level has already spawned its objects, so every catalogue object is switched off and
    // both active lists are emptied. Clearing just the lists would leave objects lying in the way.
    for (DraggableList* list : {&spawner->draggablesA, &spawner->draggablesB}) {
        for (const Handle<Draggable>& d : *list) d->gameObject().setActive(false);
    }
    spawner->activeDraggablesA.clear();
    spawner->activeDraggablesB.clear();
    h->frames(2);
}

// Moves an existing catalogue object; it creates nothing. `kind` is the index in the list, and
// list 0 means A while any other value means B. Putting the same kind and list twice therefore
// returns the same object at its new place.
Draggable& PairFixture::put(int kind, int list, float x, float z, float y) {
    DraggableList& l = list == 0 ? spawner->draggablesA : spawner->draggablesB;
    Draggable& d = *l[static_cast<std::size_t>(kind)];
    // An object placed by hand stands for a drag: the first drag takes the toggle wall away.
    if (dc && dc->toggleWall) dc->toggleWall->setActive(false);
    d.gameObject().setActive(true);
    d.setEnabled(true);
    d.gameObject().setPosition({x, y, z});
    // An object used before may still be frozen or moving, so its constraints and both velocities
    // are cleared and it starts from rest.
    if (Rigidbody* rb = d.body()) {
        rb->releaseConstraints();
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
    DraggableList& active = list == 0 ? spawner->activeDraggablesA : spawner->activeDraggablesB;
    // Tests place the same object repeatedly in loops; the search keeps it from being listed twice
    // among the objects in play.
    if (std::find(active.begin(), active.end(), Handle<Draggable>(&d)) == active.end())
        active.emplace_back(&d);
    return d;
}

// Places the object above the platform, at a height of 1.2 over a pad whose top is at 0.3, so it
// falls into the trigger as a released object would.
Draggable& PairFixture::drop(int kind, int list, float x) { return put(kind, list, x, kPlatformZ, 1.2f); }

// Uses the main camera, so a scene has to be loaded first. The depth is dropped because a touch
// has just two coordinates.
glm::vec2 PairFixture::screenOf(const glm::vec3& world) const {
    const glm::vec3 p = Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace q3d::test
