/*
 * Drives the waiting screen through the screens manager and checks its two ways of closing: the
 * back action runs the stored callback, while a pop by code does not. The pulsing dots are checked
 * through the tween engine, both while they loop and after the screen is popped. Pushing the
 * screen again while it is up replaces the callback but leaves the running animation alone.
 */
#include <gtest/gtest.h>

#include "platform/headless/TouchDriver.h"
#include "ui/Loader.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d {
namespace {

class LoaderTest : public ::testing::Test {
  protected:
    Loader& loader() { return f.screenOf<Loader>(ScreenType::Loader); }

    test::DialogFixture f;
    ScreensManager& m = f.boot();
    int cancelled = 0;
};

TEST_F(LoaderTest, CancellingWithTheBackKeyRunsOnPopOnceAndCloses) {
    m.pushScreen(ScreenType::Loader, LoaderData{[&] { ++cancelled; }});
    TouchDriver touch;
    touch.pressBack();
    f.h.frames(3);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(m.stackCount(), 0);
    // The stack is empty by now, so this second press must not reach the old callback again.
    touch.pressBack();
    f.h.frames(3);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(LoaderTest, PoppingItByCodeRunsNothing) {
    m.pushScreen(ScreenType::Loader, LoaderData{[&] { ++cancelled; }});
    f.h.advance(0.5);
    m.popScreen(ScreenType::Loader);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(loader().isScreenLoaderStarted);
}

TEST_F(LoaderTest, TheDotsPulseOneAfterAnotherUntilCleanUp) {
    m.pushScreen(ScreenType::Loader, LoaderData{});
    ASSERT_EQ(loader().ScreenLoaderDots.size(), 3u);
    GameObject& first = loader().ScreenLoaderDots[0]->gameObject();
    GameObject& second = loader().ScreenLoaderDots[1]->gameObject();
    // The dots start staggered: at 0.35 s the first is already below 0.8 of its size, while the
    // second is just leaving 1.0, hence the tolerance of 0.02.
    f.h.advance(0.35);
    EXPECT_LT(first.localScale().x, 0.8f) << "the first dot is shrinking";
    EXPECT_NEAR(second.localScale().x, 1.0f, 0.02f) << "the second waits its 0.35 s";
    f.h.advance(3.0);
    EXPECT_TRUE(engine().tweens().isTweening(first)) << "the pulse loops";
    m.popScreen(ScreenType::Loader);
    EXPECT_FALSE(engine().tweens().isTweening(first));
    EXPECT_FALSE(engine().tweens().isTweening(second));
}

TEST_F(LoaderTest, ASecondInitWhileRunningDoesNotRestartTheDotsButTakesTheNewOnPop) {
    int second = 0;
    m.pushScreen(ScreenType::Loader, LoaderData{[&] { ++cancelled; }});
    f.h.advance(0.5);
    const float scale = loader().ScreenLoaderDots[0]->gameObject().localScale().x;
    m.pushScreen(ScreenType::Loader, LoaderData{[&] { ++second; }});
    // No time passes between the two readings, so a different scale could come only from the
    // second push restarting the pulse.
    EXPECT_FLOAT_EQ(loader().ScreenLoaderDots[0]->gameObject().localScale().x, scale);
    loader().OnBtnBack();
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace q3d
