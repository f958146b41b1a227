/*
 * Runs parsed scripts against the engine and checks what reaches the input feed, when the engine
 * is asked to quit and which exit code finish() gives. A test builds a ScriptPlayer, moves time on
 * through the harness, and the player hands each due step to a RecordingFeed, which appends to the
 * fixture's fed list. The tests then read that list and the text captured from stderr. finish()
 * comes last, because its code depends on which steps have run by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "platform/ui.h"
#include "support/TestHarness.h"

namespace q3d::test {
namespace {

struct FedInput {
    std::string what;
    int finger = 0;
    glm::vec2 at{0.0f};
    double time = 0.0;  // the engine's seconds when it was fed
    std::string typed;
};

// Stands in for the real input and writes down each call. The player owns the feed, but the list
// belongs to the fixture, so the entries can still be read whatever happens to the player; the
// list has to outlive the feed.
class RecordingFeed final : public InputFeed {
  public:
    explicit RecordingFeed(std::vector<FedInput>& fed) : fed_(fed) {}
    void touchDown(int finger, const glm::vec2& at) override { record("down", finger, at); }
    void touchMove(int finger, const glm::vec2& at) override { record("move", finger, at); }
    void touchUp(int finger, const glm::vec2& at) override { record("up", finger, at); }
    void backKey() override { record("back", 0, {}); }
    void text(const std::string& utf8) override { record("text", 0, {}, utf8); }

  private:
    void record(const char* what, int finger, const glm::vec2& at, const std::string& typed = "") {
        // The time is read from the engine during the call, so an entry shows the frame on which
        // the player acted, not the time written in the script.
        fed_.push_back({what, finger, at, engine().time().unscaledTime, typed});
    }
    std::vector<FedInput>& fed_;
};

struct ScriptPlayerTest : ::testing::Test {
    Harness harness;
    std::vector<FedInput> fed;

    // Builds a player that does not stop on its own after the last step. The size at the end is
    // what positions are divided by, so x 270 of 540 is fed as 0.5. The parse is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    ScriptPlayer play(const std::string& text) {
        PlayerScript script = parsePlayerScript(text, {});
        EXPECT_TRUE(script.error.empty()) << script.error;
        return ScriptPlayer(std::move(script.steps), std::make_unique<RecordingFeed>(fed), {540.0f, 960.0f});
    }
};

TEST_F(ScriptPlayerTest, FeedsTapsDragsAndKeysAtTheirTimesAsWindowFractions) {
    ScriptPlayer player = play("at 0.1 tap 270 480\nat 0.2 drag 0 0 540 480 0.1\nat 0.5 key back");
    harness.advance(0.6);
    // Six is the least that can come: down and up for the tap, down, one move and up for the drag,
    // then the back key. The fixed indexes below rely on it.
    ASSERT_GE(fed.size(), 6u);
    EXPECT_EQ(fed[0].what, "down");
    EXPECT_EQ(fed[0].at, glm::vec2(0.5f, 0.5f));
    EXPECT_NEAR(fed[0].time, 0.1, 1e-6);
    EXPECT_EQ(fed[1].what, "up");
    EXPECT_EQ(fed[1].finger, fed[0].finger);

    EXPECT_EQ(fed[2].what, "down");
    EXPECT_EQ(fed[2].at, glm::vec2(0.0f));
    EXPECT_NEAR(fed[2].time, 0.2, 1e-6);
    const int finger = fed[2].finger;
    EXPECT_NE(finger, fed[0].finger) << "each gesture has its own finger";
    float lastX = 0.0f;
    std::size_t i = 3;
    for (; i < fed.size() && fed[i].what == "move"; ++i) {
        EXPECT_EQ(fed[i].finger, finger);
        EXPECT_GT(fed[i].at.x, lastX) << "the drag moves on every frame";
        // The drag runs from (0, 0) to (540, 480), which is (1, 0.5) as fractions, so y is half of
        // x at every point on the way.
        EXPECT_FLOAT_EQ(fed[i].at.y, fed[i].at.x * 0.5f) << "along the line";
        lastX = fed[i].at.x;
    }
    EXPECT_EQ(lastX, 1.0f) << "the last move reaches the end";
    // The loop may have run to the end of the list, so this guards both fed[i] and fed[i + 1].
    ASSERT_LT(i + 1, fed.size());
    EXPECT_EQ(fed[i].what, "up");
    EXPECT_EQ(fed[i].at, glm::vec2(1.0f, 0.5f));
    // The drag is due to end at 0.2 + 0.1 = 0.3, and the release may fall one frame of 1/60 second
    // away from that.
    EXPECT_NEAR(fed[i].time, 0.3, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(fed[i + 1].what, "back");
    EXPECT_NEAR(fed[i + 1].time, 0.5, 1e-6);
    EXPECT_EQ(player.finish(), ExitCode::Ok);
}

TEST_F(ScriptPlayerTest, AFailedExpectationEndsTheRunWithFourAndSaysWhatItFound) {
    engine().registerScene("Alpha", [](Scene&) {});
    harness.load("Alpha");
    ScriptPlayer player = play("at 0 expect-scene Alpha\nat 0.1 expect-scene Beta\nat 0.2 tap 1 1");
    ::testing::internal::CaptureStderr();
    harness.advance(0.5);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(fed.empty()) << "nothing runs after the failure";
    EXPECT_NE(said.find("line 2: expected the scene Beta, found Alpha"), std::string::npos) << said;
    EXPECT_EQ(player.finish(), ExitCode::CheckFailed);
}

TEST_F(ScriptPlayerTest, ARunThatEndsEarlyFailsOnlyWhenAnExpectationWasLeft) {
    // Both scripts are cut off at 0.5 with a step still waiting at 1. A waiting tap is only
    // mentioned on stderr and the code stays Ok; a waiting expectation was never checked, so it
    // counts as failed.
    const struct Case {
        const char* script;
        ExitCode code;
    } cases[] = {{"at 1 tap 1 1", ExitCode::Ok},
                 {"at 0.1 tap 1 1\nat 1 expect-scene Alpha", ExitCode::CheckFailed}};
    for (const Case& c : cases) {
        ScriptPlayer player = play(c.script);
        harness.advance(0.5);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(player.finish(), c.code) << c.script;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("before this step ran"), std::string::npos)
            << c.script;
    }
}

TEST_F(ScriptPlayerTest, TypesIntoTheFocusedFieldAndFailsWithFourWhenNoneHasTheFocus) {
    // The UI system is one shared instance, so it is reset before this test makes a field and sets
    // the focus.
    UiSystem::instance().reset();
    InputField& field = ui::inputField(ui::canvas(), ui::fill(), "", 0, 40.0f);
    field.activate();
    {
        // This player lives only in the inner block, so it is gone before the second one starts
        // feeding the same list.
        ScriptPlayer player = play("at 0.1 type Ada  L");
        harness.advance(0.2);
        ASSERT_EQ(fed.size(), 1u);
        EXPECT_EQ(fed[0].what, "text");
        EXPECT_EQ(fed[0].typed, "Ada  L");
        EXPECT_EQ(player.finish(), ExitCode::Ok);
    }
    field.deactivate();
    // The entry of the first run is removed, so that an empty list below speaks for the second
    // script alone.
    fed.clear();
    ScriptPlayer player = play("at 0.1 type Ada\nat 0.2 tap 1 1");
    ::testing::internal::CaptureStderr();
    harness.advance(0.3);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fed.empty()) << "nothing is typed and nothing runs after the failure";
    EXPECT_NE(said.find("line 1: no text field has the focus"), std::string::npos) << said;
    EXPECT_EQ(player.finish(), ExitCode::CheckFailed);
}

TEST_F(ScriptPlayerTest, QuitEndsTheRunCleanly) {
    ScriptPlayer player = play("at 0.2 quit");
    harness.advance(0.1);
    EXPECT_FALSE(engine().quitRequested());
    harness.advance(0.2);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(player.finish(), ExitCode::Ok);
}

TEST_F(ScriptPlayerTest, ARunThatEndsOnItsOwnStopsASecondAfterItsLastStepAndSaysSo) {
    PlayerScript script = parsePlayerScript("at 0.5 tap 1 1\nat 1 drag 1 1 9 9 0.5", {});
    // The last argument makes the run end by itself. play() leaves it out, so this player is built
    // by hand.
    ScriptPlayer player(std::move(script.steps), std::make_unique<RecordingFeed>(fed), {540.0f, 960.0f},
                        true);
    ::testing::internal::CaptureStderr();
    // The drag starts at 1 and lasts 0.5, so the run should end at 1.5 + 1 = 2.5: not yet at 2.4,
    // but by 2.6.
    harness.advance(2.4);
    EXPECT_FALSE(engine().quitRequested()) << "the second counts from the end of the last drag";
    harness.advance(0.2);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("line 2 was the last step and there is no quit"),
              std::string::npos);
    EXPECT_EQ(player.finish(), ExitCode::Ok);
}

TEST_F(ScriptPlayerTest, InAWindowTheGameGoesOnAfterTheLastStep) {
    ScriptPlayer player = play("at 0.5 tap 1 1");
    // Far more than a second passes after the tap, yet no quit is asked for, because play() does
    // not ask the player to end the run.
    harness.advance(5.0);
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(player.finish(), ExitCode::Ok);
}

TEST_F(ScriptPlayerTest, AScreenshotThatCannotBeTakenEndsTheRunWithTwo) {
    ScriptPlayer player = play("at 0 screenshot never.png\nat 0.1 tap 1 1");
    harness.advance(0.2);  // no window: nothing was drawn
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(fed.empty());
    // A screenshot that fails has an exit code of its own, apart from the one for a failed
    // expectation, and it too stops the tap at 0.1 from being fed.
    EXPECT_EQ(player.finish(), ExitCode::Usage);
}

TEST_F(ScriptPlayerTest, ALongFrameCountsAsTheGamesLongestStep) {
    ScriptPlayer player = play("at 1 quit");
    harness.engine().frame(2.0);  // a stall: the game moves on by a third of a second only
    EXPECT_FALSE(engine().quitRequested());
    // After the first stall the script stands at about a third of a second. Two more bring it to
    // one second, where quit is due, although six seconds were passed in.
    harness.engine().frame(2.0);
    harness.engine().frame(2.0);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(player.finish(), ExitCode::Ok);
}

}  // namespace
}  // namespace q3d::test
