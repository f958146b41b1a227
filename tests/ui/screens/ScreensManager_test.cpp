/*
 * Drives the stack of screens through pushes, pops, the back key and the passing of time, then
 * checks where the screens stand and which calls they received. Each test boots a manager from a
 * few templates; a push makes the screen from its template, calls Init and brings it from its
 * parked place to x 0. The slide takes about a second of fixture time, so tests advance 1.1 s
 * before they read resting positions. Misuse by a caller is checked twice, as a death in debug
 * builds and as a logged error with NDEBUG.
 */
#include <gtest/gtest.h>

#include "platform/headless/TouchDriver.h"
#include "ui/TransitionManager.h"
#include "ui/screens/ScreenFixture.h"

namespace q3d {
namespace {

using test::recordingPrefab;
using test::RecordingScreen;
using enum ScreenType;

constexpr float kOnScreen = 0.0f;

// The type must already have an object, pushed or placed in the scene, because screenObject gives
// null otherwise.
float xOf(ScreensManager& m, ScreenType t) { return m.screenObject(t)->localPosition().x; }
// The recorder keeps the names of the calls its screen received, in order, so tests can compare
// the whole history or just the last entry.
RecordingScreen& recorder(ScreensManager& m, ScreenType t) {
    return *m.screenObject(t)->getComponent<RecordingScreen>();
}

// A plain fixture with the default scene. Tests that need another scene name or screen size build
// their own ScreenFixture instead.
class ScreensManagerTest : public ::testing::Test {
  protected:
    test::ScreenFixture f;
    test::ErrorLog errors;
};

TEST_F(ScreensManagerTest, PushSlidesInFromTheRightAndInitRunsBeforeTheSlideEnds) {
    // The second argument of recordingPrefab marks a small dialog, which leaves the screen beneath
    // it visible; false makes a full screen that hides what is below.
    auto& m = f.boot({recordingPrefab(Settings, false)});
    m.pushScreen(Settings);
    ASSERT_NE(m.screenObject(Settings), nullptr);
    EXPECT_EQ(m.screenObject(Settings)->name(), "Settings");
    // No time has passed yet: Init has already run while the screen still stands at its parked
    // place.
    EXPECT_EQ(recorder(m, Settings).calls, std::vector<std::string>{"Init"});
    EXPECT_FLOAT_EQ(xOf(m, Settings), m.offScreenXPos);
    f.h.advance(0.5);
    EXPECT_LT(xOf(m, Settings), m.offScreenXPos);
    f.h.advance(0.6);
    EXPECT_FLOAT_EQ(xOf(m, Settings), kOnScreen);
    EXPECT_EQ(m.stackCount(), 1);
}

// Destroying a screen instead of popping it is a caller's bug: debug builds stop with the
// reason, a release build logs it and reloads the scene rather than end the player's game.
TEST_F(ScreensManagerTest, AScreenDestroyedWhileOnTheStackIsACallersBug) {
    auto& m = f.boot({recordingPrefab(Settings, false), recordingPrefab(Profile, false)});
    m.pushScreen(Settings);
    f.h.advance(1.1);
    engine().destroy(m.screenObject(Settings));
    // Gives the engine a frame to carry out the destruction, so the manager meets a stack entry
    // whose object is gone.
    f.h.frames(1);
#ifdef NDEBUG
    m.pushScreen(Profile);
    f.h.advance(1.1);  // the stack is placed again once the new screen is in
    EXPECT_TRUE(errors.has("ScreenManager-updateScreensPosition: a screen on the stack was destroyed"));
#else
    // The death test runs its statement in a child process, so the push doesn't change the manager
    // of this one. The expected text is a regular expression, hence the escaped parentheses. The
    // advance is part of the statement because the check happens once the new screen is in, not at
    // the push.
    EXPECT_DEATH(
        {
            m.pushScreen(Profile);
            f.h.advance(1.1);
        },
        "pop it \\(popScreen\\) instead of destroying it");
#endif
}

// 35 was retired: a number cast to a screen type names nothing the stack can show.
TEST_F(ScreensManagerTest, PushingANumberThatNamesNoScreenIsACallersBug) {
    auto& m = f.boot({recordingPrefab(Settings, false)});
    const auto retired = static_cast<ScreenType>(35);
#ifdef NDEBUG
    // Neither call may change the stack in a release build; the push leaves an error in the log.
    m.pushScreen(retired);
    m.popScreen(retired);
    EXPECT_EQ(m.stackCount(), 0);
    EXPECT_TRUE(errors.has("No Prefab set for screen: "));
#else
    EXPECT_DEATH(m.pushScreen(retired), "pushScreen: a number that names no screen");
    EXPECT_DEATH(m.popScreen(retired), "popScreen: a number that names no screen");
#endif
}

TEST_F(ScreensManagerTest, PoppingAScreenUnderTwoOthersRemovesOnlyIt) {
    auto& m = f.boot({recordingPrefab(Settings, false), recordingPrefab(Profile, false),
                      recordingPrefab(InfoDialog, true)});
    m.pushScreen(Settings);
    m.pushScreen(Profile);
    m.pushScreen(InfoDialog);
    f.h.advance(1.1);
    m.popScreen(Settings);
    // The count drops at once, before any time passes, and the top screen is still the dialog.
    EXPECT_EQ(m.stackCount(), 2);
    EXPECT_EQ(m.topScreen(), m.screenObject(InfoDialog));
    EXPECT_TRUE(m.isOnStack(Profile));
    EXPECT_FALSE(m.isOnStack(Settings));
    f.h.advance(0.3);
    EXPECT_FLOAT_EQ(xOf(m, InfoDialog), kOnScreen);
    EXPECT_FLOAT_EQ(xOf(m, Profile), kOnScreen) << "under a small dialog the screen stays visible";
    EXPECT_FLOAT_EQ(xOf(m, Settings), m.offScreenXPos);
    // The popped screen is told to clean up even though it was not on top, and it goes back to its
    // parked place.
    EXPECT_EQ(recorder(m, Settings).calls.back(), "CleanUp");
    // With the dialog gone as well, Profile must be on top. This proves that taking out the lowest
    // entry didn't disturb the others.
    m.popScreen(InfoDialog);
    EXPECT_EQ(m.topScreen(), m.screenObject(Profile)) << "the order below was kept";
}

TEST_F(ScreensManagerTest, TwoSmallDialogsOverAFullScreenAreAllVisible) {
    auto& m = f.boot({recordingPrefab(Settings, false), recordingPrefab(ChoiceDialogSmallTwoBtns, true),
                      recordingPrefab(InfoDialog, true), recordingPrefab(Profile, false)});
    m.pushScreen(Profile);  // a full screen further down is hidden by the full screen above it
    m.pushScreen(Settings);
    m.pushScreen(ChoiceDialogSmallTwoBtns);
    m.pushScreen(InfoDialog);
    // From the top down, small dialogs let the view through until the first full screen.
    // InfoDialog, the choice dialog and Settings are therefore visible, and Profile below Settings
    // is parked.
    f.h.advance(1.1);
    EXPECT_FLOAT_EQ(xOf(m, InfoDialog), kOnScreen);
    EXPECT_FLOAT_EQ(xOf(m, ChoiceDialogSmallTwoBtns), kOnScreen);
    EXPECT_FLOAT_EQ(xOf(m, Settings), kOnScreen);
    EXPECT_FLOAT_EQ(xOf(m, Profile), m.offScreenXPos);
}

TEST_F(ScreensManagerTest, TheLoaderPushedTwiceNeedsTwoPops) {
    auto& m = f.boot({recordingPrefab(Loader, true, /*animationOff=*/true)});
    // Two pushes of one type make two stack entries for a single screen object. Code that shows
    // the loader for two overlapping tasks must pop it once for each, or it stays up.
    m.pushScreen(Loader);
    m.pushScreen(Loader);
    EXPECT_EQ(m.stackCount(), 2);
    f.h.advance(0.35);
    m.popScreen(Loader);
    EXPECT_EQ(m.stackCount(), 1);
    f.h.advance(0.35);
    EXPECT_FLOAT_EQ(xOf(m, Loader), kOnScreen) << "one pop leaves it on screen";
    m.popScreen(Loader);
    EXPECT_EQ(m.stackCount(), 0);
    // Read without advancing the clock: after the last pop the screen is parked at once.
    EXPECT_FLOAT_EQ(xOf(m, Loader), m.offScreenXPos);
}

TEST_F(ScreensManagerTest, AnInstantScreenIsParkedAndShownAfterAThirdOfASecond) {
    // animationOff replaces the slide with a wait and a jump. At 0.2 s the screen is still parked;
    // at 0.35 s, past a third of a second, it is in place.
    auto& m = f.boot({recordingPrefab(Loader, true, /*animationOff=*/true)});
    m.pushScreen(Loader);
    EXPECT_FLOAT_EQ(xOf(m, Loader), m.offScreenXPos);
    f.h.advance(0.2);
    EXPECT_FLOAT_EQ(xOf(m, Loader), m.offScreenXPos);
    f.h.advance(0.15);
    EXPECT_FLOAT_EQ(xOf(m, Loader), kOnScreen);
}

TEST_F(ScreensManagerTest, WhileLockedPushesPopsAndTheBackKeyDoNothing) {
    auto& m = f.boot({recordingPrefab(Settings, false), recordingPrefab(InfoDialog, true)});
    m.pushScreen(Settings);
    f.h.advance(1.1);
    // The lock covers pushes, pops and the back key alike, and what is refused is not made up for
    // later: after unlocking, the stack still holds just Settings.
    m.isScreenLocked = true;
    m.pushScreen(InfoDialog);
    m.popScreen(Settings);
    TouchDriver touch;
    touch.pressBack();
    f.h.frames(3);
    EXPECT_EQ(m.stackCount(), 1);
    EXPECT_EQ(m.screenObject(InfoDialog), nullptr) << "no copy was even made";
    EXPECT_EQ(recorder(m, Settings).calls, std::vector<std::string>{"Init"});
    m.isScreenLocked = false;
    // The same key press now reaches the screen, which shows that the lock alone held it back.
    // Closing is left to the screen's own handler, and the recorder doesn't pop.
    touch.pressBack();
    f.h.frames(3);
    EXPECT_EQ(recorder(m, Settings).calls.back(), "Back");
    EXPECT_EQ(m.stackCount(), 1) << "the manager never pops on its own";
}

TEST_F(ScreensManagerTest, TheBackKeyGoesToTheTopScreenOnly) {
    auto& m = f.boot({recordingPrefab(Settings, false), recordingPrefab(InfoDialog, true)});
    m.pushScreen(Settings);
    m.pushScreen(InfoDialog);
    TouchDriver touch;
    touch.pressBack();
    f.h.frames(3);
    // The dialog gets the key, and Settings below has nothing but its Init. A screen under a
    // dialog must not react to a key meant for the dialog.
    EXPECT_EQ(recorder(m, InfoDialog).calls, (std::vector<std::string>{"Init", "Back"}));
    EXPECT_EQ(recorder(m, Settings).calls, std::vector<std::string>{"Init"});
}

TEST_F(ScreensManagerTest, PushFailuresAreLoggedWithTheTypeNameAndLeaveTheStackAlone) {
    auto noInterface = [] { return &engine().createObject("plain"); };
    // Four ways to fail, told apart by their messages. FortuneWheelScreen has no template; VideoAd
    // has one with an empty factory and is reported the same way; the AdsPopup factory returns
    // null; and the AdBreakScreen object has no screen component.
    auto& m = f.boot({PrefabClass{VideoAd, {}, false, false, false},
                      PrefabClass{AdsPopup, [] { return static_cast<GameObject*>(nullptr); }},
                      PrefabClass{AdBreakScreen, noInterface}});
    m.pushScreen(FortuneWheelScreen);
    m.pushScreen(VideoAd);
    m.pushScreen(AdsPopup);
    m.pushScreen(AdBreakScreen);
    EXPECT_TRUE(errors.has("No Prefab set for screen: FortuneWheelScreen"));
    EXPECT_TRUE(errors.has("No Prefab set for screen: VideoAd"));
    EXPECT_TRUE(errors.has("Prefab is null for screen: AdsPopup"));
    EXPECT_TRUE(errors.has("No interface for screen: AdBreakScreen"));
    EXPECT_EQ(m.stackCount(), 0);
    // Counted after the four expected errors, so the last check sees only what the pop adds.
    const std::size_t before = errors.lines.size();
    m.popScreen(DailyQuestScreen);
    EXPECT_EQ(errors.lines.size(), before) << "popping a type the scene does not know does nothing";
}

TEST_F(ScreensManagerTest, ADestroyItCopyGoesAThirdOfASecondAfterItsPopAndTheNextPushMakesANewOne) {
    auto& m = f.boot({recordingPrefab(GDPRScreen, false, true, /*destroyIt=*/true)});
    m.pushScreen(GDPRScreen);
    // A handle doesn't keep its object alive; it turns false once the object is destroyed, so the
    // test can watch the old copy after the manager has let go of it.
    Handle<GameObject> first(m.screenObject(GDPRScreen));
    m.popScreen(GDPRScreen);
    EXPECT_EQ(m.screenObject(GDPRScreen), nullptr);
    // The manager forgets the copy at the pop, but the object lives on for a third of a second:
    // still there at 0.2 s, gone at 0.4 s.
    f.h.advance(0.2);
    EXPECT_TRUE(first);
    f.h.advance(0.2);
    EXPECT_FALSE(first);
    m.pushScreen(GDPRScreen);
    ASSERT_NE(m.screenObject(GDPRScreen), nullptr);
    // A single Init in the record shows that this is a fresh object and not the first one reused.
    EXPECT_EQ(recorder(m, GDPRScreen).calls, std::vector<std::string>{"Init"});
}

TEST_F(ScreensManagerTest, PlacedScreensAreRecognisedByTheTypeTheyDeclareRenamedAndParked) {
    Handle<GameObject> retired;
    // Must be set before boot, which builds the scene. The handle is captured by reference so that
    // the test can look at the retired object afterwards.
    f.placeInScene = [&retired](GameObject& container) {
        GameObject& group = engine().createObject("group", &container);
        engine().createObject("pause panel", &group).addComponent<RecordingScreen>(PauseScreen);
        retired = Handle<GameObject>(&engine().createObject("retired", &container));
        retired->addComponent<RecordingScreen>(static_cast<ScreenType>(35));
        engine().createObject("not a screen", &container).addComponent<Component>();
    };
    // No templates at all, so any screen the manager knows was found in the scene. It takes the
    // type from the component, not from the object name, and renames "pause panel" to
    // "PauseScreen".
    auto& m = f.boot({});
    GameObject* pause = m.screenObject(PauseScreen);
    ASSERT_NE(pause, nullptr) << "found below the container, not only as its child";
    EXPECT_EQ(pause->name(), "PauseScreen");
    EXPECT_FLOAT_EQ(pause->localPosition().x, m.offScreenXPos);
    m.pushScreen(PauseScreen);
    EXPECT_EQ(m.stackCount(), 1) << "a placed screen needs no template";
    EXPECT_EQ(m.screenObject(static_cast<ScreenType>(35)), nullptr) << "a retired type is not registered";
    ASSERT_TRUE(retired);
    EXPECT_EQ(retired->name(), "retired") << "and its object keeps its name";
}

TEST_F(ScreensManagerTest, ASecondManagerInTheSceneDestroysItself) {
    auto& m = f.boot({});
    GameObject& other = engine().createObject("Second");
    other.addComponent<ScreensManager>(ScreensManager::SceneData{});
    Handle<GameObject> second(&other);
    // The second manager removes its whole object within a frame, and instance() still gives the
    // first one.
    f.h.frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ScreensManager::instance(), &m);
}

TEST_F(ScreensManagerTest, GetInterfacesListsTheObjectsOwnImplementersInOrder) {
    GameObject& o = engine().createObject("o");
    auto& a = o.addComponent<RecordingScreen>();
    auto& b = o.addComponent<RecordingScreen>();
    engine().createObject("child", &o).addComponent<RecordingScreen>();
    // getInterface gives the first match and getInterfaces all of them, in the order they were
    // added. The child's component is left out, since the search stays on the object itself.
    EXPECT_EQ(ScreensManager::getInterface<IScreen>(o), &a);
    EXPECT_EQ(ScreensManager::getInterfaces<IScreen>(o), (std::vector<IScreen*>{&a, &b}));
}

struct ParkingCase {
    int width;
    float parkedX;
    int height = 0;  // 0: a 16:9 portrait screen
};

class ParkingTest : public ::testing::TestWithParam<ParkingCase> {};

TEST_P(ParkingTest, ParkedScreensSitJustPastTheRightEdge) {
    // Without a given height the screen is 16:9 upright: a width of 1080 gives 1920, and 720 gives
    // 1280.
    const int height = GetParam().height > 0 ? GetParam().height : GetParam().width * 16 / 9;
    test::ScreenFixture f("Main", GetParam().width, height);
    auto& m = f.boot({recordingPrefab(Settings, false), recordingPrefab(Profile, false)});
    EXPECT_FLOAT_EQ(m.offScreenXPos, GetParam().parkedX);
    // The transition manager keeps its own copy of the parked position. The two must agree, or
    // screens would be parked in one place and slid from another.
    EXPECT_FLOAT_EQ(TransitionManager::offScreenXPos, GetParam().parkedX);
    m.pushScreen(Settings);
    m.pushScreen(Profile);
    f.h.advance(1.1);
    // Profile is a full screen on top, so Settings below it must have gone back to the parked
    // place.
    EXPECT_FLOAT_EQ(xOf(m, Settings), GetParam().parkedX);
}

// The last case gives its height, 720, so the 16:9 rule isn't used. Its canvas is 1920 * 1280 /
// 720, about 3413.3 units wide, and with 60 more the parked place is about 3473.3.
INSTANTIATE_TEST_SUITE_P(Widths, ParkingTest,
                         ::testing::Values(ParkingCase{1080, 1200.0f}, ParkingCase{720, 1800.0f},
                                           ParkingCase{1440, 1600.0f},
                                           // landscape: the canvas is 1920 * 16/9 units wide
                                           ParkingCase{1280, 1920.0f * 1280.0f / 720.0f + 60.0f, 720}));

TEST(ScreensManagerBanner, ALevelSceneShowsTheBannerExactlyWhileNoScreenIsOpen) {
    test::ScreenFixture f("NewGameMode");
    auto& m = f.boot({recordingPrefab(InfoDialog, true)});
    // The banner is up right after boot, with nothing on the stack.
    EXPECT_TRUE(m.isBannerAdVisible);
    m.pushScreen(InfoDialog);
    f.h.advance(1.1);
    EXPECT_FALSE(m.isBannerAdVisible);
    m.popScreen(InfoDialog);
    // Checked without advancing the clock: the banner returns with the pop itself, not after the
    // dialog has gone.
    EXPECT_TRUE(m.isBannerAdVisible);
}

TEST(ScreensManagerBanner, TheHomeSceneNeverShowsIt) {
    test::ScreenFixture f("Main");
    auto& m = f.boot({recordingPrefab(InfoDialog, true)});
    m.pushScreen(InfoDialog);
    f.h.advance(1.1);
    // Pushing and then popping is the sequence that brings the banner back in a level scene, so
    // this covers the moment where it could wrongly appear.
    m.popScreen(InfoDialog);
    EXPECT_FALSE(m.isBannerAdVisible);
}

}  // namespace
}  // namespace q3d
