/*
 * Builds a small playable triple-mode level in code and gives the tests a few ways to act on it.
 * SetUp chooses the mode and registers the scenes. loadLevel stores a row, sets the current level
 * and loads the scene, which runs buildTestLevel; it then looks up the components and runs one
 * frame so that the clock spawns the level. The helpers put, place and bar work through those
 * looked-up pointers, so loadLevel has to come first, and object references must be taken again
 * after each load.
 */
#include "TripleFixture.h"

#include "gameplay/RewardStar.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "scenes/PlayArea.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerStateWrite.h"
#include "support/LevelParts.h"
#include "support/TestAssets.h"
#include "ui/SoundController.h"

namespace q3d::test {
namespace {

void buildTestLevel(Scene& scene) {
    GameObject& managers = scene.createObject("Managers");
    // The managers stay inactive while the scene is put together and are switched on in the last
    // line, when their handles to walls, slots, panels and buttons have been set. Code added to
    // this function belongs before that line.
    managers.setActive(false);
    managers.setPosition({0, 7, 0});
    auto& dc = managers.addComponent<DragController>();
    auto& spawner = managers.addComponent<SpawnObjectsManager>();
    auto& core = managers.addComponent<GameCore>();
    auto& clock = managers.addComponent<GameTimeManager>();
    auto& levels = managers.addComponent<LevelManager>();
    auto& stars = managers.addComponent<StarManager>();
    auto& multiplier = managers.addComponent<MultiplierBehavior>();
    const TestLevel level{{dc, spawner, clock, levels}, stars, multiplier};

    playArea::topDownCamera(scene, 20.0f);
    playArea::staticBox(scene, "Floor", {0, -0.5f, 0}, {40, 1, 40}, playArea::floorColor, false)
        .setLayer(Layers::Default);
    const auto wall = [&](const char* name, const glm::vec3& pos, const glm::vec3& size) {
        return Handle<GameObject>(&playArea::staticBox(scene, name, pos, size, playArea::wallColor, false));
    };
    // The inner faces of the walls enclose x from -6.3 to 6.3 and z from -5.7 to 8.7. The lengths
    // of 15.6 and 13.8 reach to the outer faces of the neighbouring walls, which leaves no gap at
    // the corners.
    dc.leftWall = wall("LeftWall", {-6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f});
    dc.rightWall = wall("RightWall", {6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f});
    dc.bottomWall = wall("BottomWall", {0, 1.5f, -6}, {13.8f, 3, 0.6f});
    dc.topWall = wall("TopWall", {0, 1.5f, 9}, {13.8f, 3, 0.6f});
    dc.toggleWall = Handle<GameObject>(&scene.createObject("ToggleWall"));
    // Every layer can be hit except IgnoreRaycast.
    dc.dragLayerMask = ~Layers::bit(Layers::IgnoreRaycast);
    for (int i = 0; i < 7; ++i) {
        GameObject& a = scene.createObject("Slot" + std::to_string(i));
        // Centres the row on x = 0: slot 0 is at -5.16, slot 3 at 0 and slot 6 at 5.16. At z =
        // -7.6 the slots lie beyond the bottom wall, outside the field.
        a.setPosition({(i - 3) * 1.72f, 1.2f, -7.6f});
        core.placedPosList.emplace_back(&a);
    }
    // Fills the three lists in parallel, with a kind's number as its index in each. put() relies
    // on this.
    buildBoxCatalogue(scene, {&spawner.draggablesA, &spawner.draggablesB, &spawner.draggablesC},
                      TripleFixture::kKinds, true);
    buildRevealAnchor(scene, levels);

    SoundController::createInScene();
    GameObject& canvas = ui::canvas();
    buildLevelPanels(canvas, level);
    clock.nextLevelScreen = hiddenPanel(canvas, "NextLevelScreen");
    clock.lifePopup = hiddenPanel(canvas, "LifePopup");
    clock.timerText = Handle<Text>(&ui::label(canvas, "", 40));
    clock.continueHeaderText = Handle<Text>(&ui::label(canvas, "", 40));
    clock.continueTimerText = Handle<Text>(&ui::label(canvas, "", 40));
    clock.continueCircle = Handle<Image>(&ui::image(canvas, ui::at(0, 0, 10, 10), ui::colors::white));
    GameObject& starDisplay = ui::element(canvas, "Stars", ui::at(0, 0, 10, 10));
    stars.starImageParent = Handle<GameObject>(&starDisplay);
    stars.starText = Handle<Text>(&ui::label(canvas, "", 40));
    // A function that builds a new star under the given parent on each call. The star starts
    // inactive.
    stars.starPrefab = [](GameObject& parent) -> GameObject& {
        GameObject& s = ui::element(parent, "Star", ui::at(0, 0, 10, 10));
        s.addComponent<RewardStar>();
        s.setActive(false);
        return s;
    };
    Button& hint = buildHintButton(canvas);

    // Comes after the panels, labels and hint button, so the wiring finds them in place.
    wireTestLevel(level);
    wireSlotBar(core, level.managers);
    core.starManager = Handle<StarManager>(&stars);
    core.multiplier = Handle<MultiplierBehavior>(&multiplier);
    core.hintBtn = Handle<Button>(&hint);
    managers.setActive(true);
}

}  // namespace

void TripleFixture::SetUp() {
    GameFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it is checked here
    // before the engine is used.
    if (::testing::Test::HasFatalFailure()) return;
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_3X;
    engine().registerScene("TripleTest", buildTestLevel);
    // Empty scenes under the names of real ones, so that a change to either has somewhere to go.
    engine().registerScene("Main", [](Scene&) {});
    engine().registerScene("NewGameMode", [](Scene&) {});
}

void TripleFixture::setRows(const std::vector<GameLevel>& rows) { storeTripleLevels(rows); }

// With curLevel left at 0 the player stands at the level of the row itself. The row and the
// profile must both be written before the load, because the level is spawned from them.
void TripleFixture::loadLevel(const GameLevel& row, int curLevel) {
    setRows({row});
    writePlayerState().userProfile.curLevel = curLevel > 0 ? curLevel : row.levelNo;
    h->load("TripleTest");
    Scene* s = engine().activeScene();
    ASSERT_NE(s, nullptr);
    // Looked up again on each load, since a pointer kept from the previous scene does not belong
    // to the new one.
    core = s->findObjectOfType<GameCore>();
    clock = s->findObjectOfType<GameTimeManager>();
    spawner = s->findObjectOfType<SpawnObjectsManager>();
    levels = s->findObjectOfType<LevelManager>();
    stars = s->findObjectOfType<StarManager>();
    multiplier = s->findObjectOfType<MultiplierBehavior>();
    // Found by its object name, because a search by type could return another button.
    hint = s->find("HintButton")->getComponent<Button>();
    h->frames(1);  // start: the clock spawns the level
}

// Takes the copy straight from the catalogue list, so the kind must be below the list's size; any
// list number other than 0 or 1 means C. Calling it again for the same copy moves that object and
// does not create another.
Draggable& TripleFixture::put(int kind, int list, float x, float z) {
    DraggableList& l = list == 0   ? spawner->draggablesA
                       : list == 1 ? spawner->draggablesB
                                   : spawner->draggablesC;
    Draggable& d = *l[static_cast<std::size_t>(kind)];
    d.gameObject().setActive(true);
    d.gameObject().setPosition({x, 0.5f, z});
    DraggableList& active = list == 0   ? spawner->activeDraggablesA
                            : list == 1 ? spawner->activeDraggablesB
                                        : spawner->activeDraggablesC;
    // Hand-placed kinds were not spawned, so they are entered in the active list here. The search
    // keeps an object from being listed twice when it is put again.
    if (std::find(active.begin(), active.end(), Handle<Draggable>(&d)) == active.end())
        active.emplace_back(&d);
    return d;
}

// The 0.3 seconds cover the placement of 0.25 but not the whole merge that a third copy starts,
// which takes until about 0.40. Tests that look at a merge have to advance further.
void TripleFixture::place(Draggable& d) {
    d.freeze();
    core->placeModel(d, 1.0f);
    h->advance(0.3);
}

std::vector<std::string> TripleFixture::bar() const {
    std::vector<std::string> out;
    // An empty handle is shown as "?" and keeps its place, so the names still line up with the
    // slots.
    for (const auto& d : core->placedModelList) out.push_back(d ? d->matchName : "?");
    return out;
}

}  // namespace q3d::test
