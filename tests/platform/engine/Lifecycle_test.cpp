/*
 * Pins down when the engine calls component hooks and when objects, handles and scenes come and
 * go. A recording component writes its hook calls to a shared journal, and the harness steps
 * frames or simulated time so a test can look between them. Many cases turn on what happens at
 * once and what waits: awake and enable run while a component is added, start waits for a frame,
 * and destruction and scene changes land at the frame's end. The later tests cover singletons
 * across scene loads and application notices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Singletons.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// Global because components have to reach it from their hooks. It outlives a test, so the fixture
// empties it in SetUp, after the harness member has been built.
std::vector<std::string> journal;

// Transitions go to the journal with the tag in front, so the order across several components can
// be compared. Updates are only counted; journalling them would bury the transitions and break the
// checks on the last entry.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void awake() override { journal.push_back(tag + ".awake"); }
    void onEnable() override { journal.push_back(tag + ".enable"); }
    void start() override { journal.push_back(tag + ".start"); }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { journal.push_back(tag + ".disable"); }
    void onDestroy() override { journal.push_back(tag + ".destroy"); }
    int updates = 0;
    int fixedUpdates = 0;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    test::Harness h;
};

TEST_F(LifecycleTest, HooksRunInEngineOrderAndStartWaitsForTheFirstFrame) {
    GameObject& o = engine().createObject("a");
    auto& r = o.addComponent<Recorder>();
    // No frame has run yet: both hooks were called from inside addComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
    h.frames(1);
    EXPECT_EQ(journal.back(), "r.start");
    EXPECT_EQ(r.updates, 1);
    o.setActive(false);
    EXPECT_EQ(journal.back(), "r.disable");
    h.frames(3);
    EXPECT_EQ(r.updates, 1) << "an inactive object is not updated";
    engine().destroy(&o);
    // destroy only marks the object; the frame that follows runs onDestroy.
    h.frames(1);
    EXPECT_EQ(journal.back(), "r.destroy");
}

TEST_F(LifecycleTest, StartWaitsForTheFirstFrameAfterAComponentIsFirstEnabled) {
    // Frames that enable nothing new skip the start pass: a late component must still get one.
    engine().createObject("early").addComponent<Recorder>("early");
    auto& late = engine().createObject("late").addComponent<Recorder>("late");
    // The component was enabled on being added, so it must be switched off before any frame runs
    // or it would get its start right away.
    late.setEnabled(false);
    h.frames(3);
    // Drops the awake, enable and disable entries from the setup, leaving just what the second
    // enabling causes.
    journal.clear();
    late.setEnabled(true);
    h.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.enable", "late.start"}));
}

// Adds a component while the engine is in the middle of calling start hooks, so the set of
// components waiting for start grows during that pass.
struct MakesARecorderOnStart : Component {
    void start() override { engine().createObject("made").addComponent<Recorder>("made"); }
};

// The new component wakes at once, but its start must not join the pass already running; it comes
// one frame later.
TEST_F(LifecycleTest, AComponentMadeDuringAStartStartsOnTheNextFrame) {
    engine().createObject("maker").addComponent<MakesARecorderOnStart>();
    h.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"made.awake", "made.enable"}));
    h.frames(1);
    EXPECT_EQ(journal.back(), "made.start");
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject& parent = engine().createObject("p");
    parent.setActive(false);
    // The child is active itself; only its inactive parent holds its hooks back.
    GameObject& child = engine().createObject("c", &parent);
    child.addComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.enable"}));
}

TEST(FixedStepTest, RunsFiftyTimesASecondWhateverTheFrameRate) {
    // At 30 fps a frame lasts 33.3 ms and holds one or two 20 ms steps; at 144 fps it lasts about
    // 6.9 ms and many frames hold none. The total over a second should still be 50, with one step
    // of slack for rounding at the end.
    for (double fps : {30.0, 60.0, 144.0}) {
        test::Harness h(1.0 / fps);
        auto& r = engine().createObject("a").addComponent<Recorder>();
        h.advance(1.0);
        EXPECT_NEAR(r.fixedUpdates, 50, 1) << fps << " fps";
    }
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
    auto& r = engine().createObject("a").addComponent<Recorder>();
    engine().setTimeScale(0.0);
    // Advances real frames for a second. Updates keep counting while scaled time, which feeds the
    // fixed steps, stays at zero.
    h.advance(1.0);
    EXPECT_EQ(r.fixedUpdates, 0);
    EXPECT_GT(r.updates, 50);
    EXPECT_DOUBLE_EQ(engine().time().time, 0.0);
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneThroughAHandleAfterTheFrame) {
    GameObject& o = engine().createObject("gone");
    Handle<GameObject> handle(&o);
    // Both handles are taken while the object lives, so the same handles can be seen to turn
    // empty, the component's together with its owner's.
    Handle<Recorder> comp(&o.addComponent<Recorder>());
    engine().destroy(&o);
    EXPECT_TRUE(handle) << "destruction is deferred to the end of the frame";
    EXPECT_TRUE(o.isDestroying());
    h.frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(engine().find("gone"), nullptr);
    // A new object reusing the slot is not reachable through the old handle.
    GameObject& again = engine().createObject("new");
    EXPECT_FALSE(handle);
    EXPECT_EQ(Handle<GameObject>(&again).get(), &again);
}

TEST_F(LifecycleTest, UsingADestroyedObjectThroughItsHandleStopsWithAMessage) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, so nothing after it is needed in this branch.
    GTEST_SKIP() << "release builds leave the check out";
#else
    GameObject& o = engine().createObject("gone");
    Handle<GameObject> handle(&o);
    engine().destroy(&o);
    h.frames(1);
    // A death test runs its statement in a child process, so the abort does not end this one. The
    // first case is a handle whose object is gone, the second one that never had an object.
    EXPECT_DEATH(handle->name(), "used an empty handle");
    EXPECT_DEATH(static_cast<void>(*Handle<GameObject>{}), "used an empty handle");
#endif
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    GameObject& p = engine().createObject("p");
    GameObject& c = engine().createObject("c", &p);
    c.addComponent<Recorder>("c");
    Handle<GameObject> child(&c);
    engine().destroy(&p);
    h.frames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(journal.back(), "c.destroy");
}

// An object under itself or under its own child would make every walk of the hierarchy loop:
// debug builds stop with the reason, release leaves the hierarchy as it was.
TEST_F(LifecycleTest, ParentingAnObjectUnderItselfIsACallersBug) {
    GameObject& root = engine().createObject("root");
    GameObject& child = engine().createObject("child", &root);
    GameObject& grandchild = engine().createObject("grandchild", &child);
    // Tries loops of one, two and three objects: root under itself, under its child and under its
    // grandchild.
    for (GameObject* below : {&root, &child, &grandchild}) {
#ifdef NDEBUG
        root.setParent(below);
        EXPECT_EQ(root.parent(), nullptr) << below->name();
        EXPECT_EQ(grandchild.parent(), &child);
#else
        EXPECT_DEATH(root.setParent(below), "the hierarchy would loop") << below->name();
#endif
    }
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    GameObject& o = engine().createObject("later");
    Handle<GameObject> handle(&o);
    engine().destroy(&o, 0.5f);
    // The two advances reach 0.4 s and 0.6 s, either side of the 0.5 s delay, with room for time
    // moving in whole frames.
    h.advance(0.4);
    EXPECT_TRUE(handle);
    h.advance(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, SceneLoadsAtTheEndOfTheFrameAndKeepsSurvivors) {
    int builds = 0;
    engine().registerScene("Level", [&](Scene& s) {
        ++builds;
        s.createObject("inLevel").addComponent<Recorder>("lvl");
    });
    h.load("Level");
    GameObject& keeper = engine().createObject("keeper");
    engine().dontDestroyOnLoad(keeper);
    Handle<GameObject> keep(&keeper);
    // Refers to the object from the first build. The rebuilt scene has one of the same name, so
    // only the handle can tell old from new; find by name cannot.
    Handle<GameObject> level(engine().find("inLevel"));
    ASSERT_TRUE(level);

    // Asks for the load from inside update, while objects of the current scene are being walked;
    // replacing the scene on the spot would destroy the caller.
    struct Loader : Component {
        void update() override { engine().loadScene("Level"); }
    };
    auto& loader = engine().createObject("loader").addComponent<Loader>();
    (void)loader;
    h.frames(1);
    // One build from the explicit load and one from the frame. The loader belonged to the replaced
    // scene, so it makes no further request.
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level) << "the old scene's objects are gone";
    EXPECT_TRUE(keep) << "a survivor lives on";
    EXPECT_NE(engine().find("inLevel"), nullptr);
}

// The frame statistics name the scene a frame drew: the one that asked for a load, until the next.
TEST_F(LifecycleTest, AFrameIsProfiledWithTheSceneItDrewNotTheOneItLoaded) {
    struct Leaver : Component {
        void update() override { engine().loadScene("Home"); }
    };
    engine().registerScene("Start", [](Scene& s) { s.createObject("leaver").addComponent<Leaver>(); });
    engine().registerScene("Home", [](Scene&) {});
    h.load("Start");
    // Leaver asks for Home during this frame and the switch comes at its end, so the active scene
    // is already Home while the profile still says Start.
    h.frames(1);
    EXPECT_EQ(engine().lastFrameProfile().scene, "Start");
    EXPECT_EQ(engine().activeScene()->name(), "Home");
    h.frames(1);
    EXPECT_EQ(engine().lastFrameProfile().scene, "Home");
}

// Each scene load builds another copy, which tries to claim the shared handle on waking. The first
// to claim it is kept across loads under the given name; later copies are removed.
struct Scheduler : Component {
    static Handle<Scheduler> instance;
    void awake() override { claimFirstInstance(this, instance, "SchedulerManager"); }
};
Handle<Scheduler> Scheduler::instance;

TEST_F(LifecycleTest, FirstInstanceWinsAcrossSceneReloads) {
    // The static handle outlives tests, so a claim left from elsewhere must not decide this one.
    Scheduler::instance.reset();
    engine().registerScene("Splash", [](Scene& s) { s.createObject("sched").addComponent<Scheduler>(); });
    h.load("Splash");
    h.frames(1);
    h.load("Splash");
    h.frames(2);
    h.load("Splash");
    h.frames(2);
    // Three loads made three copies. The extra frames give the losing ones time to be destroyed
    // before counting.
    EXPECT_EQ(engine().findObjectsOfType<Scheduler>().size(), 1u);
    ASSERT_TRUE(Scheduler::instance);
    EXPECT_EQ(Scheduler::instance->gameObject().name(), "SchedulerManager");
    EXPECT_TRUE(engine().survivesSceneLoads(Scheduler::instance->gameObject()));
}

struct StateManager : Component {};

TEST_F(LifecycleTest, SceneSingletonFindsOrCreatesAndForgetsDestroyedOnes) {
    // The cached instance is static as well; clearing it makes the first lookup search the scene
    // and find the placed component.
    SceneSingleton<StateManager>::clear();
    auto& placed = engine().createObject("placed").addComponent<StateManager>();
    EXPECT_EQ(&SceneSingleton<StateManager>::instance("StateManager"), &placed);
    // Identities, not addresses: the new one may well reuse the destroyed one's memory.
    const Handle<StateManager> placedId(&placed);
    engine().destroy(&placed.gameObject());
    h.frames(1);
    EXPECT_FALSE(placedId);
    // With the placed one destroyed, the lookup must drop its cached handle and create an object
    // named after the argument.
    StateManager& made = SceneSingleton<StateManager>::instance("StateManager");
    EXPECT_FALSE(Handle<StateManager>(&made) == placedId);
    EXPECT_EQ(made.gameObject().name(), "StateManager");
}

TEST_F(LifecycleTest, ApplicationNoticesReachActiveComponents) {
    struct Listener : Component {
        int pauses = 0, quits = 0;
        void onApplicationPause(bool p) override { pauses += p ? 1 : 0; }
        void onApplicationQuit() override { ++quits; }
    };
    auto& l = engine().createObject("l").addComponent<Listener>();
    engine().notifyPause(true);
    engine().finishQuit();
    // A second call must not repeat the notice, hence one quit in the count below.
    engine().finishQuit();
    EXPECT_EQ(l.pauses, 1);
    EXPECT_EQ(l.quits, 1);
}

}  // namespace
}  // namespace q3d
