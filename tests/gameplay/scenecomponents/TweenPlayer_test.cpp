/*
 * Plays single tweens on an object that starts at (1, 2, 3) and checks where it stands at chosen
 * moments. The fixture puts an action recorder and a tween player on one object, and a test sets
 * the remaining fields before it advances simulated time. One parameterised test runs through the
 * tween types with a delay; the others cover completion actions, easing, stopping and resuming,
 * and endless loops. Completion is seen through the recorder, which keeps the action names it
 * receives in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/ActionHandler.h"
#include "gameplay/TweenPlayer.h"
#include "platform/engine/Engine.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

// Sits on the same object as the player and keeps repeats, so an action sent twice shows as two
// entries.
struct ActionRecorder : Component, ActionHandler {
    std::vector<std::string> actions;
    void onAction(const std::string& action) override { actions.push_back(action); }
};

// Compares axis by axis, so a failure names the axis that is off. The checks are not fatal and the
// test runs on after one.
void expectNear(const glm::vec3& got, const glm::vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class TweenPlayerTest : public ::testing::Test {
  protected:
    // The position has a different value on each axis, so mixed-up axes show. Fields set on the
    // returned player still count, as long as no time has been advanced yet.
    TweenPlayer& place(TweenType type, glm::vec3 amount, float time) {
        GameObject& o = engine().createObject("Chest");
        o.setLocalPosition({1.0f, 2.0f, 3.0f});
        recorder = &o.addComponent<ActionRecorder>();
        TweenPlayer& p = o.addComponent<TweenPlayer>();
        p.type = type;
        p.x = amount.x;
        p.y = amount.y;
        p.z = amount.z;
        p.time = time;
        return p;
    }
    test::Harness h{0.01};
    ActionRecorder* recorder = nullptr;
};

struct TypeCase {
    // Doubles as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    TweenType type;
    glm::vec3 amount;
    std::function<void(const GameObject&)> expectEnd;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class TweenPlayerTypes : public TweenPlayerTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TweenPlayerTypes, WaitsForItsDelayThenEndsWhereItsTypeAndAmountSay) {
    TweenPlayer& p = place(GetParam().type, GetParam().amount, 0.5f);
    p.delay = 0.25f;
    const GameObject& o = p.gameObject();
    // 0.2 s is inside the 0.25 s delay, so position, scale and rotation must still be untouched.
    h.advance(0.2);
    expectNear(o.localPosition(), {1.0f, 2.0f, 3.0f});
    expectNear(o.localScale(), glm::vec3(1.0f));
    expectNear(o.localEulerAngles(), glm::vec3(0.0f));
    // Now at 0.8 s, past the end at 0.25 + 0.5 = 0.75 s.
    h.advance(0.6);
    GetParam().expectEnd(o);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TweenPlayerTypes,
                         ::testing::Values(TypeCase{"MoveBy",
                                                    TweenType::MoveBy,
                                                    {1, 0, -1},
                                                    [](const GameObject& o) {
                                                        // By adds to the start: (1 + 1, 2 + 0, 3 - 1).
                                                        expectNear(o.localPosition(), {2, 2, 2});
                                                    }},
                                           TypeCase{"MoveTo",
                                                    TweenType::MoveTo,
                                                    {5, 0, 0},
                                                    [](const GameObject& o) {
                                                        // To ignores the start and is checked in world
                                                        // space; an added amount would give (6, 2, 3).
                                                        expectNear(o.position(), {5, 0, 0});
                                                    }},
                                           TypeCase{"RotateBy",
                                                    TweenType::RotateBy,
                                                    {0, 0, 90},
                                                    [](const GameObject& o) {
                                                        expectNear(o.localEulerAngles(), {0, 0, 90}, 0.05f);
                                                    }},
                                           TypeCase{"RotateTo",
                                                    TweenType::RotateTo,
                                                    {0, 45, 0},
                                                    [](const GameObject& o) {
                                                        expectNear(o.localEulerAngles(), {0, 45, 0}, 0.05f);
                                                    }},
                                           TypeCase{"ShakePosition",
                                                    TweenType::ShakePosition,
                                                    {1, 1, 0},
                                                    [](const GameObject& o) {
                                                        // A shake is an offset that dies away, so the object
                                                        // ends exactly where it began.
                                                        expectNear(o.localPosition(), {1, 2, 3});
                                                    }},
                                           TypeCase{"ScaleBy",
                                                    TweenType::ScaleBy,
                                                    {2, 3, 1},
                                                    [](const GameObject& o) {
                                                        // The amounts are factors on the starting scale of
                                                        // 1; adding them would give (3, 4, 2).
                                                        expectNear(o.localScale(), {2, 3, 1});
                                                    }}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TweenPlayerTest, AShakeMovesTheObjectWhileItRuns) {
    TweenPlayer& p = place(TweenType::ShakePosition, {1, 1, 0}, 1.0f);
    h.advance(0.3);
    // The end position of a shake equals its start, so movement can be seen only part of the way
    // through.
    EXPECT_GT(glm::length(p.gameObject().localPosition() - glm::vec3(1, 2, 3)), 1e-3f);
}

TEST_F(TweenPlayerTest, TheCompletionActionIsSentToTheObjectOnceWhenItEnds) {
    TweenPlayer& p = place(TweenType::MoveBy, {1, 0, 0}, 0.5f);
    p.oncomplete = "onChestShown";
    h.advance(0.4);
    EXPECT_TRUE(recorder->actions.empty());
    // 1.4 s in all, well past the end at 0.5 s, so that a repeated action would have time to show.
    h.advance(1.0);
    EXPECT_EQ(recorder->actions, (std::vector<std::string>{"onChestShown"}));
}

TEST_F(TweenPlayerTest, TheEaseShapesTheMotion) {
    TweenPlayer& p = place(TweenType::MoveBy, {1, 0, 0}, 1.0f);
    p.easeType = Ease::OutQuad;
    h.advance(0.5);
    // A linear tween would be at 1.5 here, far outside the tolerance.
    EXPECT_NEAR(p.gameObject().localPosition().x, 1.75f, 0.02f);  // 1 + (1 - 0.5^2)
}

TEST_F(TweenPlayerTest, StopHaltsWhereItStandsAndResumePlaysAgainFromThere) {
    TweenPlayer& p = place(TweenType::MoveBy, {10, 0, 0}, 1.0f);
    p.oncomplete = "onArrived";
    h.advance(0.5);
    p.Stop();
    const float stoppedAt = p.gameObject().localPosition().x;
    // Half of 10 units from x = 1 gives 6. The object covers 0.1 unit in 0.01 s, so the tolerance
    // allows for about one such step.
    EXPECT_NEAR(stoppedAt, 6.0f, 0.15f);
    h.advance(1.0);
    EXPECT_FLOAT_EQ(p.gameObject().localPosition().x, stoppedAt);
    EXPECT_TRUE(recorder->actions.empty()) << "a stopped tween runs no completion";

    p.Resume();
    p.Resume();  // pressing twice must not stack two tweens
    h.advance(1.05);
    // Resume plays the whole 10 units again from x near 6, not just the half that was left, so it
    // ends near 16. A second stacked tween would show as extra distance or as a second onArrived.
    EXPECT_NEAR(p.gameObject().localPosition().x, stoppedAt + 10.0f, 1e-3f);
    EXPECT_EQ(recorder->actions, (std::vector<std::string>{"onArrived"}));
}

TEST_F(TweenPlayerTest, AnEndlessPingPongSwingsBackAndNeverCompletes) {
    TweenPlayer& p = place(TweenType::MoveBy, {1, 0, 0}, 0.5f);
    // No loop count is set, and the tween goes on without end. One swing takes 0.5 s: x is 2 after
    // the first and back at 1 after the second.
    p.loopType = LoopType::Yoyo;
    p.oncomplete = "never";
    h.advance(0.5);
    EXPECT_NEAR(p.gameObject().localPosition().x, 2.0f, 0.03f);
    h.advance(0.5);
    EXPECT_NEAR(p.gameObject().localPosition().x, 1.0f, 0.03f);
    h.advance(3.0);
    EXPECT_TRUE(recorder->actions.empty());
    // The empty action list alone could also mean that the tween had been dropped; this shows that
    // it is still running.
    EXPECT_TRUE(engine().tweens().isTweening(p.gameObject()));
}

}  // namespace
}  // namespace q3d
