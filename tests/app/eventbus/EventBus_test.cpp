/*
 * Exercises the event bus through its static calls: who is called on a publish, in which order,
 * and what unsubscribing, scene loads and a process reset do to the listeners. Most tests
 * subscribe lambdas that count calls or record an order in local variables, then publish and
 * compare. A small component adds the case of listeners tied to a game object being shown, hidden
 * or destroyed. The bus outlives each test object, so the fixture resets the process state after
 * every test, before those captured locals could be called again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BusSubscriptions.h"
#include "app/EventBusManager.h"
#include "platform/engine/Engine.h"
#include "platform/process_reset.h"
#include "support/LogRecorder.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// A screen that hears VideoAdLoaded only while it is shown.
struct AdListeningScreen : Component {
    // The count belongs to the test and is held by reference, so it can still be read after the
    // component has been destroyed.
    explicit AdListeningScreen(int& heardCount) : heard(heardCount) {}
    int& heard;
    BusSubscriptions bus;
    void awake() override {
        // The listener is put on the list in awake(), which the engine runs before onEnable(), so
        // subscribeAll() finds it there the first time the screen is shown.
        bus.add(EvtType::VideoAdLoaded, [this] { ++heard; });
    }
    void onEnable() override { bus.subscribeAll(); }
    void onDisable() override { bus.unSubscribeAll(); }
};

class EventBusTest : public ::testing::Test {
  protected:
    // Logging is switched on so that an empty logs.lines means nothing was logged, not that
    // logging was off.
    void SetUp() override { log::setEnabled(true); }
    // The bus lives for the process: listeners that capture this test's locals go with it.
    void TearDown() override { resetProcessState(); }
    test::Harness h;
    test::LogRecorder logs;
};

// Covers both ways of having no listener: a type that was never subscribed and one whose only
// listener has been removed. The VideoAdLoaded listener shows that a publish does not reach other
// types.
TEST_F(EventBusTest, PublishingATypeNobodyListensToCallsNobodyAndLogsNothing) {
    int calls = 0;
    EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++calls; });
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);  // never subscribed
    const int id = EventBusManager::subscribe(EvtType::GiftAvailable, [&] { ++calls; });
    EventBusManager::unSubscribe(EvtType::GiftAvailable, id);
    EventBusManager::publishEvent(EvtType::GiftAvailable);  // subscribed, then emptied
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logs.lines.empty());
}

// The first listener publishes another type in the middle of its own run. That publish finishes
// before the call returns, so "nested" lands between "a" and "b"; a bus that queued events would
// give "a", "b", "nested".
TEST_F(EventBusTest, ListenersRunInSubscriptionOrderAndANestedPublishRunsInside) {
    std::vector<std::string> order;
    EventBusManager::subscribe(EvtType::OnInterstitialClosed, [&] {
        order.push_back("a");
        EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    });
    EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { order.push_back("nested"); });
    EventBusManager::subscribe(EvtType::OnInterstitialClosed, [&] { order.push_back("b"); });
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "nested", "b"}));
}

TEST_F(EventBusTest, UnsubscribingOneListenerKeepsTheOthersOfItsType) {
    int first = 0, second = 0;
    const int id = EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++first; });
    EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++second; });
    EventBusManager::unSubscribe(EvtType::VideoAdLoaded, id);
    // Passing the id with a different type must change nothing and must not fail.
    EventBusManager::unSubscribe(EvtType::ThemeChange, id);  // a type without an event
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EventBusTest, TheBusIsThereBeforeAnySceneAndKeepsItsListenersAcrossSceneLoads) {
    // No scene has been loaded: a subscription made now is a real one.
    int calls = 0;
    // A real subscription has a nonzero id. After three scene loads a count of exactly 1 shows
    // that the listener was neither dropped nor registered again.
    EXPECT_NE(EventBusManager::subscribe(EvtType::OnInterstitialClosed, [&] { ++calls; }), 0);
    engine().registerScene("First", [](Scene& s) { s.createObject("Camera"); });
    engine().registerScene("Other", [](Scene& s) { s.createObject("Camera"); });
    h.load("First");
    h.load("Other");
    h.load("First");
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs.lines.empty());
}

// If ids started over after a reset, the new listener could receive the same number as the stale
// one and be removed by it. The count of 1 shows that the old id matches nothing.
TEST_F(EventBusTest, AnIdFromBeforeAProcessResetRemovesNoListenerAddedAfterIt) {
    const int stale = EventBusManager::subscribe(EvtType::VideoAdLoaded, [] {});
    resetProcessState();
    int calls = 0;
    EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++calls; });
    EventBusManager::unSubscribe(EvtType::VideoAdLoaded, stale);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBusTest, AListenerRemovedWhileHiddenIsNotCalledAndOnceAgainWhenShown) {
    GameObject& screen = engine().createObject("Screen");
    int heard = 0;
    screen.addComponent<AdListeningScreen>(heard);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 1);

    screen.setActive(false);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 1) << "a hidden screen receives no events";

    screen.setActive(true);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    // One call from before hiding plus two now makes 3. If showing the screen again had added a
    // second subscription, the two publishes would count double and give 5.
    EXPECT_EQ(heard, 3) << "shown again: once per publish, not twice";
}

TEST_F(EventBusTest, ADestroyedListenerIsNotCalled) {
    GameObject& screen = engine().createObject("Screen");
    int heard = 0;
    screen.addComponent<AdListeningScreen>(heard);
    engine().destroy(&screen);
    // Destruction is given a frame to take effect before the publish; the test makes no claim
    // about events published in between.
    h.frames(1);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace q3d
