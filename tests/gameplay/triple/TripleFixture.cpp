#include "TripleFixture.h"

#include <unistd.h>

#include "app/AppManager.h"
#include "gameplay/RewardStar.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine/Camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "storage/DatabaseManager.h"
#include "support/LevelParts.h"
#include "support/TestAssets.h"
#include "ui/SoundController.h"

namespace q3d::test {
namespace {

GameObject& box(Scene& scene, const std::string& name, const glm::vec3& pos, const glm::vec3& size) {
    GameObject& o = scene.createObject(name);
    o.setPosition(pos);
    o.addComponent<Collider>(CollisionShape::box(size * 0.5f));
    return o;
}

void buildTestLevel(Scene& scene) {
    GameObject& managers = scene.createObject("Managers");
    managers.setActive(false);
    managers.setPosition({0, 7, 0});
    auto& dc = managers.addComponent<DragController>();
    auto& spawner = managers.addComponent<SpawnObjectsManager>();
    auto& core = managers.addComponent<GameCore>();
    auto& clock = managers.addComponent<GameTimeManager>();
    auto& levels = managers.addComponent<LevelManager>();
    auto& stars = managers.addComponent<StarManager>();
    auto& multiplier = managers.addComponent<MultiplierBehavior>();

    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 20, 0});
    cam.setEulerAngles({90, 0, 0});
    cam.addComponent<Camera>();
    box(scene, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    dc.leftWall = Handle<GameObject>(&box(scene, "LeftWall", {-6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}));
    dc.rightWall = Handle<GameObject>(&box(scene, "RightWall", {6.6f, 1.5f, 1.5f}, {0.6f, 3, 15.6f}));
    dc.bottomWall = Handle<GameObject>(&box(scene, "BottomWall", {0, 1.5f, -6}, {13.8f, 3, 0.6f}));
    dc.topWall = Handle<GameObject>(&box(scene, "TopWall", {0, 1.5f, 9}, {13.8f, 3, 0.6f}));
    for (const auto& name : {"LeftWall", "RightWall", "BottomWall", "TopWall"})
        scene.find(name)->setLayer(Layers::IgnoreRaycast);
    dc.toggleWall = Handle<GameObject>(&scene.createObject("ToggleWall"));
    for (int i = 0; i < 7; ++i) {
        GameObject& a = scene.createObject("Slot" + std::to_string(i));
        a.setPosition({(i - 3) * 1.72f, 1.2f, -7.6f});
        core.placedPosList.emplace_back(&a);
    }
    buildBoxCatalogue(scene, {&spawner.draggablesA, &spawner.draggablesB, &spawner.draggablesC},
                      TripleFixture::kKinds, true);
    buildRevealAnchor(scene, levels);

    SoundController::createInScene();
    GameObject& canvas = ui::canvas();
    const auto panel = [&](const char* name) { return hiddenPanel(canvas, name); };
    clock.pausePanel = panel("PausePanel");
    clock.losePanel = panel("LosePanel");
    clock.continuePanel = panel("ContinuePanel");
    clock.nextLevelScreen = panel("NextLevelScreen");
    clock.blackOut = panel("BlackOut");
    clock.lifePopup = panel("LifePopup");
    levels.newPackPanel = panel("NewPackPanel");
    stars.claimStarsPanel = panel("ClaimStars");
    clock.timerText = Handle<Text>(&ui::label(canvas, "", 40));
    clock.continueHeaderText = Handle<Text>(&ui::label(canvas, "", 40));
    clock.continueTimerText = Handle<Text>(&ui::label(canvas, "", 40));
    clock.continueCircle = Handle<Image>(&ui::image(canvas, ui::at(0, 0, 10, 10), ui::colors::white));
    GameObject& starDisplay = ui::element(canvas, "Stars", ui::at(0, 0, 10, 10));
    stars.starImageParent = Handle<GameObject>(&starDisplay);
    stars.starText = Handle<Text>(&ui::label(canvas, "", 40));
    stars.starPrefab = [](GameObject& parent) -> GameObject& {
        GameObject& s = ui::element(parent, "Star", ui::at(0, 0, 10, 10));
        s.addComponent<RewardStar>();
        s.setActive(false);
        return s;
    };
    Button& hint = ui::button(canvas, "Hint", {}, ui::corner(TextAnchor::LowerLeft, {0, 0}, {10, 10}));
    hint.gameObject().setName("HintButton");

    spawner.dragController = Handle<DragController>(&dc);
    spawner.levelManager = Handle<LevelManager>(&levels);
    core.spawnObjectsManager = Handle<SpawnObjectsManager>(&spawner);
    core.dragController = Handle<DragController>(&dc);
    core.gameTimeManager = Handle<GameTimeManager>(&clock);
    core.starManager = Handle<StarManager>(&stars);
    core.multiplier = Handle<MultiplierBehavior>(&multiplier);
    core.hintBtn = Handle<Button>(&hint);
    core.dragLayerMask = ~Layers::bit(Layers::IgnoreRaycast);
    clock.spawnObjectsManager = Handle<SpawnObjectsManager>(&spawner);
    clock.dragController = Handle<DragController>(&dc);
    clock.levelManager = Handle<LevelManager>(&levels);
    clock.starManager = Handle<StarManager>(&stars);
    levels.gameTimeManager = Handle<GameTimeManager>(&clock);
    levels.spawnObjectsManager = Handle<SpawnObjectsManager>(&spawner);
    stars.gameTimeManager = Handle<GameTimeManager>(&clock);
    multiplier.gameTimeManager = Handle<GameTimeManager>(&clock);
    managers.setActive(true);
}

}  // namespace

void TripleFixture::SetUpTestSuite() { packagedAssets(); }

void TripleFixture::SetUp() {
    h = std::make_unique<Harness>(0.02);
    root_ = suiteRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    startFreshGame(root_);
    if (::testing::Test::HasFatalFailure()) return;
    AppManager::instance().setupUserProfile();
    log::setEnabled(true);
    sink_ = log::addSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    soundSink_ = audio().played.subscribe([this](const PlayRecord& r) { sounds.push_back(r.name); });
    globals().userProfile.lives = 5;
    globals().gameSettings.gamePlayMode = GamePlayMode::MATCH_3X;
    engine().registerScene("TripleTest", buildTestLevel);
    engine().registerScene("Main", [](Scene&) {});
    engine().registerScene("NewGameMode", [](Scene&) {});
}

void TripleFixture::TearDown() {
    h.reset();
    audio().played.unsubscribe(soundSink_);
    log::removeSink(sink_);
    endGame(root_);
}

void TripleFixture::setRows(const std::vector<GameLevel>& rows) { storeTripleLevels(rows); }

void TripleFixture::loadLevel(const GameLevel& row, int curLevel) {
    setRows({row});
    globals().userProfile.curLevel = curLevel > 0 ? curLevel : row.levelNo;
    h->load("TripleTest");
    Scene* s = engine().activeScene();
    ASSERT_NE(s, nullptr);
    core = s->findObjectOfType<GameCore>();
    clock = s->findObjectOfType<GameTimeManager>();
    spawner = s->findObjectOfType<SpawnObjectsManager>();
    levels = s->findObjectOfType<LevelManager>();
    stars = s->findObjectOfType<StarManager>();
    multiplier = s->findObjectOfType<MultiplierBehavior>();
    hint = s->find("HintButton")->getComponent<Button>();
    h->frames(1);  // start: the clock spawns the level
}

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
    if (std::find(active.begin(), active.end(), Handle<Draggable>(&d)) == active.end())
        active.emplace_back(&d);
    return d;
}

void TripleFixture::place(Draggable& d) {
    d.freeze();
    core->placeModel(d, 1.0f);
    h->advance(0.3);
}

std::vector<std::string> TripleFixture::bar() const {
    std::vector<std::string> out;
    for (const auto& d : core->placedModelList) out.push_back(d ? d->matchName : "?");
    return out;
}

int TripleFixture::countLogged(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

bool TripleFixture::logged(const std::string& fragment) const { return countLogged(fragment) > 0; }

int TripleFixture::played(const std::string& clipName) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clipName));
}

}  // namespace q3d::test
