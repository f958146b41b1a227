/*
 * Builds a small tree of game states under one manager and checks, after a move, which nodes are
 * on, which one is current and which switch events were raised. The fixture writes the events to a
 * journal in the order they come, and the tests compare it with the isActive flags and the
 * manager's current state. The tree is linked and handed to the manager before the first frame,
 * because the manager enters it as it starts. The toggler tests reuse the same tree to see game
 * objects shown and hidden along with states.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gameplay/GameStateActiveToggler.h"
#include "gameplay/GameStateCallMethod.h"
#include "gameplay/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singletons.h"
#include "support/LogRecorder.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// Root
// ├── A ── A1, A2 (A2a, A2b)
// └── B ── B1
// Home ── H1   (a separate tree the manager falls back to)
class GameStateTest : public ::testing::Test {
  protected:
    // Leaves the manager started on Root, A, A1 with an empty journal, so a test sees only the
    // events of its own moves.
    void SetUp() override {
        log::setEnabled(true);
        // Drops the registered manager before a new one is created, so that a lookup through the
        // scene finds this test's manager.
        SceneSingleton<GameStateManager>::clear();
        manager = &engine().createObject("Manager").addComponent<GameStateManager>();
        for (const char* name : {"Root", "A", "A1", "A2", "A2a", "A2b", "B", "B1", "Home", "H1"}) {
            GameState& s = engine().createObject(name).addComponent<GameStateCallMethod>();
            s.label = name;
            s.gameStateManager = manager;
            // g is the node that raised the event, so one journal holds the events of the whole
            // tree in the order they came.
            s.ChangeStateOn.subscribe(
                [this](GameState& g, const GameStateEventArgs&) { journal.push_back("on:" + g.label); });
            s.ChangeStateOff.subscribe(
                [this](GameState& g, const GameStateEventArgs&) { journal.push_back("off:" + g.label); });
            nodes[name] = &s;
        }
        link("Root", {"A", "B"});
        link("A", {"A1", "A2"});
        link("A2", {"A2a", "A2b"});
        link("B", {"B1"});
        link("Home", {"H1"});
        manager->gameStateRoot = nodes["Root"];
        manager->homeGameState = nodes["Home"];
        h.frames(1);  // the manager starts and enters the tree
        journal.clear();
    }

    // The order of the children counts: a parent enters its first child, and nextGameState() moves
    // to the one linked after the current.
    void link(const std::string& parent, std::initializer_list<const char*> children) {
        for (const char* c : children) nodes[parent]->addSubState(*nodes[c]);
    }
    // at() throws on a misspelled name, where [] would insert a null pointer and dereference it.
    GameState& node(const std::string& name) { return *nodes.at(name); }
    // Walks a std::map, so the names come out sorted and not in tree order: A, A1, Root. Expected
    // lists must be written the same way.
    std::vector<std::string> activeNodes() const {
        std::vector<std::string> out;
        for (const auto& [name, s] : nodes) {
            if (s->isActive) out.push_back(name);
        }
        return out;
    }
    std::string current() const {
        GameState* c = manager->currentGameState.get();
        return c ? c->label : "none";
    }
    bool journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    test::Harness h;
    test::LogRecorder logs;
    GameStateManager* manager = nullptr;
    // The engine's objects own these components; the map just points at them.
    std::map<std::string, GameState*> nodes;
    std::vector<std::string> journal;
};

TEST_F(GameStateTest, StartingTheManagerEntersTheRootsFirstChildChain) {
    // Root enters its first child A, and A enters its first child A1. A1 has no children, so the
    // descent ends there and A1 is current.
    EXPECT_EQ(current(), "A1");
    EXPECT_EQ(activeNodes(), (std::vector<std::string>{"A", "A1", "Root"}));
}

TEST_F(GameStateTest, ActivatingASiblingOfTheCurrentLeafSwitchesTheOldLeafOffAndEntersTheNewChain) {
    node("A2").activate();
    EXPECT_EQ(current(), "A2a") << "the new sibling's first-child chain is entered";
    EXPECT_EQ(activeNodes(), (std::vector<std::string>{"A", "A2", "A2a", "Root"}));
    EXPECT_TRUE(journaled("off:A1"));
    EXPECT_FALSE(journaled("on:A2b"));
    EXPECT_FALSE(journaled("on:B"));
    // The old leaf goes first, its branch is back on before the new chain is entered.
    const auto offA1 = std::find(journal.begin(), journal.end(), "off:A1");
    // If on:A2a were missing, this would be end() and the order check would still pass; the check
    // on journal.back() catches that case.
    const auto onA2a = std::find(journal.begin(), journal.end(), "on:A2a");
    EXPECT_LT(offA1, onA2a);
    EXPECT_EQ(journal.back(), "on:A2a");
    EXPECT_EQ(node("A2").previousGameState, &node("A1"));
    EXPECT_EQ(node("A2a").previousGameState, &node("A1")) << "a child without history takes its parent's";
}

TEST_F(GameStateTest, ActivatingAStateInAnotherBranchSwitchesTheWholeOldBranchOff) {
    // A and B are siblings under Root, so Root stays on while A goes off together with its leaf
    // A1. B then enters its first child B1.
    node("B").activate();
    EXPECT_EQ(current(), "B1");
    EXPECT_EQ(activeNodes(), (std::vector<std::string>{"B", "B1", "Root"}));
    EXPECT_TRUE(journaled("off:A"));
}

TEST_F(GameStateTest, ActivatingAChildOfTheCurrentStateKeepsTheCurrentStateOn) {
    node("A").popto();  // A is current now: its branch, but stopped above the leaf
    // Sets the manager's current state by hand, so that the next activate() goes to a child of the
    // current state and not to a sibling.
    manager->setCurrentGameState(&node("A"));
    journal.clear();
    node("A2").activate();
    EXPECT_FALSE(journaled("off:A")) << "the parent of the new state is not switched off";
    EXPECT_EQ(current(), "A2a");
}

TEST_F(GameStateTest, DeactivatingTheRootRaisesOffOnItsDirectChildrenOnly) {
    node("Root").deactivate();
    // The children come before the node itself. A1 was on but raises nothing, since the event goes
    // one level down; B was off already and still raises it.
    EXPECT_EQ(journal, (std::vector<std::string>{"off:A", "off:B", "off:Root"}));
    EXPECT_FALSE(node("Root").isActive);
}

TEST_F(GameStateTest, NextGameStateMovesToTheNextSiblingAndRemembersTheOneItLeft) {
    EXPECT_TRUE(manager->hasNextGameState());
    // The query logs its answer. One line in total also means that starting the manager logged
    // nothing.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].second, "has next");
    manager->nextGameState();
    // The sibling after A1 is A2, which has children, so the move ends in A2a.
    EXPECT_EQ(current(), "A2a");
    EXPECT_EQ(node("A2a").previousGameState, &node("A1"));
}

TEST_F(GameStateTest, NextGameStateOnTheLastSiblingGoesHome) {
    node("A2b").activate();
    // Drops whatever the activation logged, so the count below is about the query alone.
    logs.lines.clear();
    EXPECT_FALSE(manager->hasNextGameState());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].second, "has no next");
    manager->nextGameState();
    // A2b is the last child of A2. The move does not climb to B, the sibling after A, but enters
    // Home and its first child H1.
    EXPECT_EQ(current(), "H1");
    EXPECT_TRUE(node("Home").isActive);
    EXPECT_FALSE(node("A2b").isActive);
}

TEST_F(GameStateTest, PopToPreviousGameStateGoesBackWithoutRewritingHistory) {
    node("B").activate();
    ASSERT_EQ(node("B1").previousGameState, &node("A1"));
    manager->popToPreviousGameState();
    EXPECT_EQ(current(), "A1");
    EXPECT_EQ(activeNodes(), (std::vector<std::string>{"A", "A1", "Root"}));
    // An ordinary activate() would have stored B1 here as the state that was left.
    EXPECT_FALSE(node("A1").previousGameState) << "popto leaves the target's own history alone";
}

TEST_F(GameStateTest, ANodeWithoutAManagerUsesTheScenesManager) {
    // Neither linked into the tree nor given a manager, so both manager() and activate() depend on
    // the lookup through the scene.
    GameState& loose = engine().createObject("Loose").addComponent<GameState>();
    loose.label = "Loose";
    EXPECT_EQ(&loose.manager(), manager);
    loose.activate();
    EXPECT_EQ(current(), "Loose");
}

// A state linked in a second place, under itself or under its own child would make the switches
// walk the tree for ever: debug builds stop with the reason, release logs it and keeps the tree.
TEST_F(GameStateTest, LinkingAStateThatWouldBreakTheTreeIsACallersBug) {
    struct Case {
        const char* parent;
        const char* child;
        // Part of the message a debug build stops with; the release branch checks the log line
        // instead.
        const char* fault;
    };
    // A1 already hangs under A, Home under itself is a loop of one, and Root under A2a closes a
    // loop through A and A2.
    for (const Case& c :
         {Case{"B", "A1", "already has a parent"}, Case{"Home", "Home", "the tree would loop"},
          Case{"A2a", "Root", "the tree would loop"}}) {
#ifdef NDEBUG
        const std::size_t children = node(c.parent).gameSubStates.size();
        node(c.parent).addSubState(node(c.child));
        EXPECT_EQ(node(c.parent).gameSubStates.size(), children) << c.parent << " " << c.child;
        EXPECT_TRUE(logs.contains(std::string("GameState: ") + c.child + " not added under " + c.parent));
        node("A2a").activate();  // the switches still end
        EXPECT_EQ(current(), "A2a");
#else
        // A death test makes the call in a child process, so the tree here stays whole for the
        // next case.
        EXPECT_DEATH(node(c.parent).addSubState(node(c.child)), c.fault) << c.parent << " " << c.child;
#endif
    }
}

class GameStateTogglerTest : public GameStateTest {
  protected:
    // A banner shown by a toggler (on its own holder object) while any of `states` is on.
    GameObject& bannerShownIn(std::vector<Handle<GameState>> states) {
        GameObject& banner = engine().createObject("Banner");
        // The toggler sits on an object apart from the banner, so a test can destroy the toggler
        // and still look at the banner.
        holder = &engine().createObject("TogglerHolder");
        holder->addComponent<GameStateActiveToggler>(std::vector<Handle<GameObject>>{&banner}, false,
                                                     std::move(states));
        return banner;
    }
    GameObject* holder = nullptr;
};

TEST_F(GameStateTogglerTest, ATogglerBoundToItsOwnStateHidesItsObjectsAtCreation) {
    GameObject& panel = engine().createObject("Panel");
    GameState& shop = engine().createObject("Shop").addComponent<GameState>();
    shop.gameStateManager = manager;
    // With true and no list, the toggler follows the state on its own object, which is why the
    // GameState is added to Shop first.
    shop.gameObject().addComponent<GameStateActiveToggler>(std::vector<Handle<GameObject>>{&panel}, true);
    EXPECT_FALSE(panel.activeSelf()) << "hidden before the state was ever switched off";

    shop.activate();
    EXPECT_TRUE(panel.activeSelf());
    // Shop is not linked into the tree, yet moving on to B switches it off like any current state
    // that is left.
    node("B").activate();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(GameStateTogglerTest, ATogglerOfListedStatesFollowsEachOfThem) {
    GameObject& banner = bannerShownIn({&node("A2"), &node("B")});
    EXPECT_TRUE(banner.activeSelf()) << "only a toggler bound to its own state hides at creation";
    node("A2").activate();
    EXPECT_TRUE(banner.activeSelf());
    // A1 is a sibling of A2, so A2 goes off with its leaf A2a while their parent A stays on.
    node("A1").activate();
    EXPECT_FALSE(banner.activeSelf()) << "A2 switched off";
    node("B").activate();
    EXPECT_TRUE(banner.activeSelf());
}

TEST_F(GameStateTogglerTest, ADestroyedTogglerNoLongerListens) {
    GameObject& banner = bannerShownIn({&node("B")});
    engine().destroy(holder);
    h.frames(1);
    node("B").activate();  // would call into the freed toggler otherwise
    // B goes on and then off. A live toggler would hide the banner at this second step, so a
    // banner still on shows that the subscription is gone.
    node("A1").activate();
    EXPECT_TRUE(banner.activeSelf());
}

}  // namespace
}  // namespace q3d
