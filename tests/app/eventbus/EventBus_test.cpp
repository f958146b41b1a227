/*
 * Checks the static publish and subscribe calls of EventBusManager against a bus component placed
 * in the scene. Googletest builds a new fixture for each test, so the engine, the scene and the
 * recorded log lines start over each time. Listeners raise local counters or append to a local
 * list, which the tests read after publishing. AdListeningScreen plays the client that ties its
 * subscriptions to being shown, and the last test follows a bus through scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BusSubscriptions.h"
#include "app/EventBusManager.h"
#include "platform/engine/Engine.h"
#include "support/LogRecorder.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// Two tests search the log for this text, so rewording the message in the manager means changing
// it here too.
constexpr const char* kMissingBus = "One active EventBusManager must be present in the scene";

// A screen that hears VideoAdLoaded only while it is shown.
struct AdListeningScreen : Component {
    // The count is held by reference so that a test can still read it after the screen has been
    // destroyed.
    explicit AdListeningScreen(int& heardCount) : heard(heardCount) {}
    int& heard;
    BusSubscriptions bus;
    // The handler is added once here, while showing and hiding only subscribe and unsubscribe it.
    // A handler subscribed twice would be heard twice per publish.
    void awake() override {
        bus.add(EvtType::VideoAdLoaded, [this] { ++heard; });
    }
    void onEnable() override { bus.subscribeAll(); }
    void onDisable() override { bus.unSubscribeAll(); }
};

class EventBusTest : public ::testing::Test {
  protected:
    // The checks on log text and on its absence mean something only while logging is switched on.
    void SetUp() override { log::setEnabled(true); }
    EventBusManager& placeBus() { return engine().createObject("EventBus").addComponent<EventBusManager>(); }

    test::Harness h;
    test::LogRecorder logs;
};

TEST_F(EventBusTest, PublishingATypeNobodyListensToCallsNobodyAndLogsNothing) {
    placeBus();
    int calls = 0;
    // This listener stays subscribed throughout, so a publish that ignored the event type would
    // raise calls above zero.
    EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++calls; });
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);  // never subscribed
    const int id = EventBusManager::subscribe(EvtType::GiftAvailable, [&] { ++calls; });
    EventBusManager::unSubscribe(EvtType::GiftAvailable, id);
    EventBusManager::publishEvent(EvtType::GiftAvailable);  // subscribed, then emptied
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(EventBusTest, ListenersRunInSubscriptionOrderAndANestedPublishRunsInside) {
    placeBus();
    std::vector<std::string> order;
    // The inner publish happens halfway through the outer one. A bus that queued it until the
    // outer dispatch ended would give a, b, nested.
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
    placeBus();
    int first = 0, second = 0;
    const int id = EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++first; });
    EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++second; });
    // An id is removed together with its type. The next call repeats the same id under a type
    // nobody subscribed to, and the second listener must survive both.
    EventBusManager::unSubscribe(EvtType::VideoAdLoaded, id);
    EventBusManager::unSubscribe(EvtType::ThemeChange, id);  // a type without an event
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EventBusTest, WithoutABusNothingHappensUntilOneExists) {
    int calls = 0;
    // Zero is the id returned when there was no bus to subscribe to; a subscription that took hold
    // returns something else, as checked further down.
    EXPECT_EQ(EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++calls; }), 0);
    EXPECT_TRUE(logs.contains(kMissingBus));
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(calls, 0);

    // Dropping the earlier lines means that whatever is logged next must come from unSubscribe.
    logs.lines.clear();
    EventBusManager::unSubscribe(EvtType::VideoAdLoaded, 1);
    EXPECT_TRUE(logs.lines.empty()) << "removing a listener never looks the bus up";

    EventBusManager& bus = placeBus();
    EXPECT_EQ(EventBusManager::instance(), &bus);
    EXPECT_NE(EventBusManager::subscribe(EvtType::VideoAdLoaded, [&] { ++calls; }), 0);
    // The listener offered before the bus existed was not kept, so this publish gives 1 call and
    // not 2.
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine().survivesSceneLoads(bus.gameObject()));
}

TEST_F(EventBusTest, AnInactiveBusIsNotFound) {
    GameObject& o = engine().createObject("EventBus");
    // The object is switched off before the component is added, so the bus is not active even for
    // a moment.
    o.setActive(false);
    o.addComponent<EventBusManager>();
    EXPECT_EQ(EventBusManager::instance(), nullptr);
    EXPECT_TRUE(logs.contains(kMissingBus));
}

TEST_F(EventBusTest, AListenerRemovedWhileHiddenIsNotCalledAndOnceAgainWhenShown) {
    placeBus();
    GameObject& screen = engine().createObject("Screen");
    int heard = 0;
    // Adding the component to an active object is enough to subscribe it: the publish right after
    // it is heard without a frame in between.
    screen.addComponent<AdListeningScreen>(heard);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 1);

    screen.setActive(false);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 1) << "a hidden screen receives no events";

    screen.setActive(true);
    // The count goes from 1 to 3 over these two publishes; a subscription doubled by showing the
    // screen again would bring it to 5.
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 3) << "shown again: once per publish, not twice";
}

TEST_F(EventBusTest, ADestroyedListenerIsNotCalled) {
    placeBus();
    GameObject& screen = engine().createObject("Screen");
    int heard = 0;
    screen.addComponent<AdListeningScreen>(heard);
    engine().destroy(&screen);
    // Destruction completes at the end of a frame, so one must pass before the publish shows
    // whether the handler, which points into the screen, is gone.
    h.frames(1);
    EventBusManager::publishEvent(EvtType::VideoAdLoaded);
    EXPECT_EQ(heard, 0);
}

TEST_F(EventBusTest, ReloadingTheFirstSceneKeepsOneBusWithItsListeners) {
    // Each load of this scene creates a bus, so the second load makes a duplicate beside the one
    // that survived.
    engine().registerScene("First",
                           [](Scene& s) { s.createObject("EventBus").addComponent<EventBusManager>(); });
    engine().registerScene("Other", [](Scene& s) { s.createObject("Camera"); });
    h.load("First");
    // The address is kept because the survivor must be this very object: the listener added below
    // is registered with it.
    EventBusManager* first = EventBusManager::instance();
    ASSERT_NE(first, nullptr);
    int calls = 0;
    EventBusManager::subscribe(EvtType::OnInterstitialClosed, [&] { ++calls; });

    h.load("Other");
    h.load("First");
    h.frames(1);  // the duplicate goes at the end of the frame

    EXPECT_EQ(engine().findObjectsOfType<EventBusManager>(true).size(), 1u);
    EXPECT_EQ(EventBusManager::instance(), first);
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace q3d
