// Push notifications end to end through the simulated service: the inbox, a launch
// notification, the event file, and what a tap does to the scene and the home's target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CoreTest.h"
#include "app/PushNotificationsManager.h"
#include "platform/analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/sim/AnalyticsService.h"
#include "platform/sim/PushService.h"
#include "storage/PlayerState.h"
#include "storage/SessionStateWrite.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

// Fixture whose scenes all have the same content: one object holding a PushNotificationsManager.
// The scene builder counts each load in built under the scene's name, so a test can tell from that
// map alone whether a tap opened a scene, and which one.
class PushTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Both doubles are in place before the scene is loaded, so the manager built there and its
        // init() meet the simulated services.
        push_ = &installDouble<sim::PushService>(setPushService);
        analytics_ = &installDouble<sim::AnalyticsService>(setAnalytics);
        for (const char* name : {"Main", "Game", "NewGameMode", "Sandbox", "Splash"}) {
            // The builder runs at each later load, long after this loop, so name is captured by
            // value. It points at a string literal, which outlives the engine.
            engine().registerScene(name, [this, name](Scene& scene) {
                ++built[name];
                scene.createObject("PushNotificationsManager").addComponent<PushNotificationsManager>();
            });
        }
        engine().loadSceneNow("Main");
        ASSERT_NE(PushNotificationsManager::instance(), nullptr);
        PushNotificationsManager::instance()->init();
        advance(0.1);
        // Loading Main above has already counted 1. Clearing here makes the counts start after
        // set-up, so a later built["Main"] of 1 means that the home was loaded again.
        built.clear();
    }

    fs::path inbox() const { return push_->inboxPath(); }
    // Creates the inbox if needed, then writes the file through a temporary stream. The stream
    // closes at the end of the statement, so the text is complete on disk before the next
    // advance() runs.
    void drop(const std::string& name, const std::string& text) {
        fs::create_directories(inbox());
        std::ofstream(inbox() / name) << text;
    }
    // Reads the service's event file back and returns copies of the lines with this event name, in
    // file order. A line without an "event" field counts as "" and so matches no real name.
    std::vector<Json> events(const std::string& event) const {
        std::vector<Json> found;
        for (const Json& line : push_->file().lines())
            if (line.value("event", "") == event) found.push_back(line);
        return found;
    }

    // Loads per scene name since the last clear(). Reading a scene that was never loaded through
    // [] inserts a 0, which is why tests can compare it with 0 directly.
    std::map<std::string, int> built;
    sim::PushService* push_ = nullptr;
    sim::AnalyticsService* analytics_ = nullptr;
};

// A valid notification with server_message as a nested object. Tests that use it expect the id 7,
// the title "Sale" or the panel "shop", so changing the text here means changing them too.
constexpr const char* ShopNotification =
    R"({"id": 7, "title": "Sale", "message": "Half price",
        "server_message": {"targetScene": "Main", "targetPanel": "shop"}})";

TEST_F(PushTest, ADroppedFileIsDeliveredOnceAndOpensItsTarget) {
    drop("n1.json", ShopNotification);
    advance(1.2);
    ASSERT_EQ(events("received").size(), 1u);
    ASSERT_EQ(events("clicked").size(), 1u);
    const Json clicked = events("clicked")[0];
    EXPECT_EQ(clicked["id"], 7);
    EXPECT_EQ(clicked["source"], "inbox");
    EXPECT_EQ(clicked["targetScene"], "Main");
    EXPECT_EQ(clicked["targetPanel"], "shop");
    // The handled file sits in the done folder and has left the inbox itself. The last check of
    // this test, 3 s later, confirms that it is not picked up again from there.
    EXPECT_TRUE(fs::exists(inbox() / "done" / "n1.json"));
    EXPECT_FALSE(fs::exists(inbox() / "n1.json"));
    EXPECT_EQ(sessionState().targetPanel, "shop");
    EXPECT_EQ(built["Main"], 1) << "the home is opened again for its panel";
    EXPECT_FALSE(events("badgeCleared").empty());
    // Push_Rec may still wait in the session's pending list or may already be written by the
    // analytics service. Both places are added up, each matching line adding true as 1, so the
    // total must be 1 whichever way it went; 2 would mean it was logged twice or sent without
    // leaving the list.
    int pushRec = static_cast<int>(std::count(sessionState().analyticsPendingEvtList.begin(),
                                              sessionState().analyticsPendingEvtList.end(), "Push_Rec"));
    for (const Json& line : analytics_->file().lines()) pushRec += line.value("event", "") == "Push_Rec";
    EXPECT_EQ(pushRec, 1);

    advance(3);
    EXPECT_EQ(events("received").size(), 1u) << "never delivered twice";
}

// Here server_message is a string that holds JSON, so the text has to be parsed a second time. The
// panel can only reach the session state if the inner object was read.
TEST_F(PushTest, ServerMessageMayBeJsonText) {
    drop("n.json",
         R"({"id": 3, "server_message": "{\"targetScene\":\"Main\",\"targetPanel\":\"leaderboards\"}"})");
    advance(1.2);
    EXPECT_EQ(sessionState().targetPanel, "leaderboards");
}

TEST_F(PushTest, DuringALevelTheTargetWaits) {
    engine().loadSceneNow("Game");
    // Loading Game was counted too, so the counts are reset before the file is dropped. Afterwards
    // Game must still be the active scene, with the target kept in the session state.
    built.clear();
    drop("n.json", ShopNotification);
    advance(1.2);
    EXPECT_EQ(engine().activeScene()->name(), "Game");
    EXPECT_EQ(built["Main"], 0);
    EXPECT_EQ(sessionState().targetScene, "Main");
    EXPECT_EQ(sessionState().targetPanel, "shop");
}

TEST_F(PushTest, BadPayloadsAreLoggedAndChangeNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* logLine;
    };
    // Each row pairs a payload with a piece of the log line it must cause. The rows go from
    // unreadable text, through a missing or malformed server_message, to a target of the wrong
    // type or one that is not allowed. The last row is 1,048,576 bytes of 'x': it is no JSON
    // either, but it expects a different message from "not-json".
    const std::vector<Case> cases = {
        {"not-json", "this is no notification", "is not a JSON object"},
        {"array", "[1, 2, 3]", "is not a JSON object"},
        {"no-data", R"({"id": 1, "title": "t"})", "carries no server_message"},
        {"bad-data", R"({"id": 1, "server_message": "{oops"})", "server_message is not a JSON object"},
        {"wrong-type", R"({"id": 1, "server_message": {"targetScene": 5}})", "targetScene is not text"},
        {"unknown-scene", R"({"id": 1, "server_message": {"targetScene": "Nowhere"}})", "unknown scene"},
        // Scenes that exist but are no target: the sandbox cannot be left, a level skips its checks.
        {"sandbox", R"({"id": 1, "server_message": {"targetScene": "Sandbox"}})", "unknown scene"},
        {"pair-level", R"({"id": 1, "server_message": {"targetScene": "Game"}})", "unknown scene"},
        {"triple-level", R"({"id": 1, "server_message": {"targetScene": "NewGameMode"}})", "unknown scene"},
        {"splash", R"({"id": 1, "server_message": {"targetScene": "Splash"}})", "unknown scene"},
        {"huge", std::string(1024ul * 1024, 'x'), "not a notification"},
    };
    // All cases share one fixture, so the log and the target are cleared first; otherwise an
    // earlier case could satisfy or spoil the checks. The load counts are deliberately kept: a
    // scene opened by one case stays visible as a nonzero count.
    for (const Case& c : cases) {
        lines_.clear();
        writeSessionState().targetScene.clear();
        drop(std::string(c.name) + ".json", c.text);
        advance(1.2);
        EXPECT_TRUE(logged(c.logLine)) << c.name;
        EXPECT_EQ(engine().activeScene()->name(), "Main") << c.name;
        for (const auto& [scene, loads] : built)
            EXPECT_EQ(loads, 0) << c.name << ": " << scene << " was loaded";
        EXPECT_TRUE(sessionState().targetScene.empty()) << c.name;
        // A refused file is moved to done just like a good one, so it is not read and logged again
        // on later looks at the inbox.
        EXPECT_TRUE(fs::exists(inbox() / "done" / (std::string(c.name) + ".json"))) << c.name;
    }
}

TEST_F(PushTest, ALaunchNotificationArrivesAsTappedAfterRegistration) {
    const fs::path file = dataDir() / "launch.json";
    std::ofstream(file) << ShopNotification;
    // SetUp has already run init() without a launch notification, so the file is set first and
    // init() is called a second time to find it. The file lies outside the inbox, and the "launch"
    // source confirms which way it came in.
    push_->setLaunchNotification(file);
    PushNotificationsManager::instance()->init();
    advance(0.1);
    ASSERT_EQ(events("clicked").size(), 1u);
    EXPECT_EQ(events("clicked")[0]["source"], "launch");
    EXPECT_EQ(sessionState().targetPanel, "shop");
}

TEST_F(PushTest, APresenterHoldsTheTapUntilThePlayerOpensIt) {
    std::function<void()> open;
    // The presenter keeps the callback instead of calling it, which splits delivery from the tap:
    // "received" is written at once, "clicked" only after open(). The assertion on open comes
    // first because calling an empty std::function throws.
    push_->setPresenter([&open](const PushNotification& n, std::function<void()> o) {
        EXPECT_EQ(n.title, "Sale");
        open = std::move(o);
    });
    drop("n.json", ShopNotification);
    advance(1.2);
    EXPECT_EQ(events("received").size(), 1u);
    EXPECT_TRUE(events("clicked").empty());
    ASSERT_TRUE(open);
    open();
    // There is no advance() after open(), so the click and its target must take effect within the
    // call itself.
    EXPECT_EQ(events("clicked").size(), 1u);
    EXPECT_EQ(sessionState().targetPanel, "shop");
}

TEST_F(PushTest, TheTokenReachesTheProfile) {
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // check. The token comes from the init() in SetUp, which is why the body triggers nothing
    // itself.
    EXPECT_EQ(playerState().userProfile.pushDeviceToken.rfind("sim-push-", 0), 0u);
    EXPECT_TRUE(logged("Device Push Token: sim-push-"));
}

}  // namespace
}  // namespace q3d::test
