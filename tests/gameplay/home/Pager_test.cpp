/*
 * Checks how the home scene's five pages turn: by swipe, by tab, by the back key and by a panel
 * name left in the session state. The direction rule is tested first as a plain function; the rest
 * loads the real scene, sends touches or taps, and reads the page index, positions and tab images
 * from SwipeManager. A slide takes about a third of a second, so tests advance at least 0.4
 * seconds before they call expectSettledOn(), which would fail on a page still moving. Page order
 * is shared knowledge here: index 0 is the shop, 2 the home and 4 the settings.
 */
#include <gtest/gtest.h>

#include "gameplay/home/SwipeDetector.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/engine/Screen.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

// A finger movement in pixels from the start point, and the direction it should give; nullopt
// means the movement is no swipe.
struct DirectionCase {
    glm::vec2 move;
    std::optional<SwipeDirection> expected;
};

class SwipeDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(SwipeDirectionTest, AMoveBecomesTheDirectionOfItsLongerAxis) {
    const glm::vec2 from(500, 500);
    EXPECT_EQ(SwipeDetector::directionOf(from, from + GetParam().move, 20.0f), GetParam().expected);
}

// The minimum is exclusive and applies to an axis, not to the length of the move: (19, -19) is
// about 26.9 long and still gives nothing. When both axes are equal, as in (30, 30), the
// horizontal one wins.
INSTANTIATE_TEST_SUITE_P(
    Moves, SwipeDirectionTest,
    ::testing::Values(DirectionCase{{20, 0}, std::nullopt},             // exactly the minimum: no swipe
                      DirectionCase{{21, 0}, SwipeDirection::Right},    // just past it
                      DirectionCase{{-21, 0}, SwipeDirection::Left},    //
                      DirectionCase{{0, 21}, SwipeDirection::Up},       // y grows upwards on screen
                      DirectionCase{{0, -21}, SwipeDirection::Down},    //
                      DirectionCase{{30, 30}, SwipeDirection::Right},   // a perfect diagonal is horizontal
                      DirectionCase{{-10, -25}, SwipeDirection::Down},  // mostly vertical
                      DirectionCase{{19, -19}, std::nullopt}));         // both under the minimum

class PagerTest : public test::HomeSceneTest {
  protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        writePlayerState().userProfile.firstName = "Sam";  // a guest would be asked for a nickname there
        // The leaderboard page asks for its board each time it comes in; one row answers, so
        // no connectivity dialog covers the pager.
        useScriptedBackend().setDefaultResponse(
            {200, R"({"status":100,"data":[{"userId":"u1","firstName":"Ann","score":"9","rank":1}]})", ""});
    }
    SwipeManager& pager() { return *SwipeManager::instance; }
    std::string shownPage() { return pager().lastScreen ? pager().lastScreen->name() : std::string(); }
    // The page on screen once the slide is over: at x = 0 and active, every other one off.
    void expectSettledOn(const std::string& name) {
        // Checks every page, not just the named one, so a page left active behind the shown one is
        // caught too.
        for (const auto& page : pager().allScreens) {
            if (page->name() == name) {
                EXPECT_TRUE(page->activeSelf()) << name;
                EXPECT_NEAR(page->localPosition().x, 0.0f, 0.01f) << name;
            } else {
                EXPECT_FALSE(page->activeSelf()) << page->name() << " is still on";
            }
        }
    }
};

TEST_F(PagerTest, StartsOnTheHomePageWithItsTabHighlighted) {
    loadHome();
    const std::vector<std::string> order{"ShopPage", "InfoPage", "HomePage", "LeaderboardsPage",
                                         "SettingsPage"};
    // Fatal on purpose: the loop below indexes allScreens by the expected order and must not run
    // past a shorter list.
    ASSERT_EQ(pager().allScreens.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(pager().allScreens[i]->name(), order[i]);
    EXPECT_EQ(pager().currentScreenIndex, 2);
    EXPECT_EQ(shownPage(), "HomePage");
    expectSettledOn("HomePage");
    for (std::size_t i = 0; i < pager().btnImagesList.size(); ++i) {
        // A tab counts as highlighted when its image has any colour but white. Tab i belongs to
        // page i, so only index 2 may be lit at the start.
        const bool highlighted = pager().btnImagesList[i]->color != ui::colors::white;
        EXPECT_EQ(highlighted, i == 2) << "tab " << i;
    }
}

TEST_F(PagerTest, OneDragTurnsOnePageAndTheSlideTakesAThirdOfASecond) {
    loadHome();
    swipe(-600);  // a long drag: with detection only after release it is still one swipe
    EXPECT_EQ(pager().currentScreenIndex, 3);
    EXPECT_EQ(shownPage(), "LeaderboardsPage");
    // The two waits bound the slide from both sides: after 0.1 seconds the page must still be off
    // centre, and after 0.4 in total it must be at rest.
    advance(0.1);
    EXPECT_GT(std::abs(pager().LBSecreen->localPosition().x), 1.0f) << "the page arrives by sliding";
    advance(0.3);
    expectSettledOn("LeaderboardsPage");
    EXPECT_NE(pager().btnImagesList[3]->color, ui::colors::white);
    EXPECT_EQ(pager().btnImagesList[2]->color, ui::colors::white);
    swipe(600);
    advance(0.4);
    expectSettledOn("HomePage");
}

TEST_F(PagerTest, SwipesStopAtBothEnds) {
    loadHome();
    // From index 2 two swipes reach the shop, so the last two push against the end and must change
    // nothing. The loop below needs four to reach the settings and again has two to spare.
    for (int i = 0; i < 4; ++i) {
        swipe(600);
        advance(0.4);
    }
    EXPECT_EQ(pager().currentScreenIndex, 0);
    expectSettledOn("ShopPage");
    for (int i = 0; i < 6; ++i) {
        swipe(-600);
        advance(0.4);
    }
    EXPECT_EQ(pager().currentScreenIndex, 4);
    expectSettledOn("SettingsPage");
}

TEST_F(PagerTest, ATabPressShowsItsPageAndTheShownTabChangesNothing) {
    loadHome();
    tap("TabSettings");
    advance(0.4);
    EXPECT_EQ(pager().currentScreenIndex, 4);
    expectSettledOn("SettingsPage");
    tap("TabShop");
    advance(0.4);
    EXPECT_EQ(pager().currentScreenIndex, 0);
    expectSettledOn("ShopPage");
    tap("TabShop");
    advance(0.4);
    expectSettledOn("ShopPage");
}

TEST_F(PagerTest, ShortMovesAndVerticalDragsTurnNoPage) {
    loadHome();
    // 15 pixels is below the 20 pixel minimum, and the drag after it is long enough but vertical,
    // so each fails a different condition.
    swipe(-15);
    const glm::vec2 mid(540, 300);
    drag(mid, mid + glm::vec2(0, 500));
    advance(0.4);
    EXPECT_EQ(pager().currentScreenIndex, 2);
    expectSettledOn("HomePage");
}

TEST_F(PagerTest, NoPageTurnsWhileADialogIsOpen) {
    loadHome();
    ScreensManager::instance()->pushScreen(ScreenType::InfoDialog,
                                           InfoData{"T", "M", false, TextAnchor::MiddleCenter, {}});
    advance(1.2);
    swipe(-600);
    advance(0.4);
    EXPECT_EQ(pager().currentScreenIndex, 2);
}

TEST_F(PagerTest, ASwipeDuringASlideEndsOnTheLaterPage) {
    loadHome();
    swipe(-600);
    // The second swipe comes well inside the first slide. Both must count, 2 to 3 and then 3 to 4,
    // and the interrupted page must not be left active.
    advance(0.05);
    swipe(-600);
    advance(0.5);
    EXPECT_EQ(pager().currentScreenIndex, 4);
    expectSettledOn("SettingsPage");
}

TEST_F(PagerTest, TheBackKeyOnAnotherPageReturnsToTheHomePage) {
    for (const char* tab : {"TabShop", "TabInfo", "TabLeaderboards", "TabSettings"}) {
        loadHome();
        tap(tab);
        advance(0.4);
        touch->pressBack();
        advance(0.5);
        EXPECT_EQ(shownPage(), "HomePage") << tab;
        EXPECT_EQ(ScreensManager::instance()->stackCount(), 0) << tab << ": nothing else opened";
    }
}

TEST_F(PagerTest, TheBackKeyOnTheHomePageAsksWhetherToQuit) {
    loadHome();
    touch->pressBack();
    advance(0.5);
    ScreensManager& screens = *ScreensManager::instance();
    ASSERT_TRUE(screens.isOnStack(ScreenType::ChoiceDialogSmallTwoBtns));
    auto* ask = screens.topScreen()->getComponent<ChoiceDialogSmallTwoBtns>();
    EXPECT_EQ(ask->titleText->text, "QUIT");
    touch->pressBack();  // back on the question answers it: stay
    advance(0.5);
    EXPECT_EQ(screens.stackCount(), 0);
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(shownPage(), "HomePage");

    touch->pressBack();
    advance(0.5);
    // Presses a button of the open question by its index: 0 is Quit, 1 is Play on. The dialog is
    // looked up again on each call because the earlier one has been closed and the question
    // reopened since.
    const auto press = [&](std::size_t button) {
        ask = screens.topScreen()->getComponent<ChoiceDialogSmallTwoBtns>();
        ASSERT_NE(ask, nullptr);
        const glm::vec2 p = rectTransformOf(ask->buttons[button]->gameObject()).screenCenter();
        touch->touchDown(p);
        advance(0.05);
        touch->touchUp(p);
        advance(0.5);
    };
    // Play on goes first because the quit request must still be false after it; once Quit is
    // pressed that can no longer be checked.
    press(1);
    EXPECT_EQ(ask->buttons[1]->label->text, "Play on");
    EXPECT_FALSE(engine().quitRequested());
    touch->pressBack();
    advance(0.5);
    press(0);
    EXPECT_EQ(ask->buttons[0]->label->text, "Quit");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(PagerTest, ParkedPagesStayOutOfSightInAWideWindow) {
    screen().width = 1280;
    screen().height = 720;
    loadHome();
    // The canvas is taken as 1920 units high with its width following the window: 1920 * 1280 /
    // 720 = 3413.3, half of it 1706.7. Parked pages must be at least two halves, one full canvas
    // width, from the centre; a distance that suits a narrow portrait window would leave them in
    // view here.
    const float canvasHalfWidth = 1920.0f * 1280.0f / 720.0f * 0.5f;
    for (const auto& page : pager().allScreens) {
        if (page->name() == "HomePage") continue;
        EXPECT_GE(std::abs(page->localPosition().x), canvasHalfWidth * 2.0f) << page->name();
    }
    tap("TabSettings");
    advance(0.4);
    EXPECT_GE(std::abs(pager().homeScreen->localPosition().x), canvasHalfWidth * 2.0f);
}

}  // namespace
}  // namespace q3d

namespace q3d {
namespace {

TEST_F(PagerTest, ANotificationsPageOpensOnceWhenTheHomeLoads) {
    struct Case {
        const char* panel;
        const char* page;
    };
    // The last two cases both end on the home page: one names it, the other is an unknown panel,
    // which must fall back to it and still be cleared. The target is written again before each
    // load because loading uses it up.
    for (const Case c : {Case{"shop", "ShopPage"}, Case{"leaderboards", "LeaderboardsPage"},
                         Case{"settings", "SettingsPage"}, Case{"info", "InfoPage"}, Case{"home", "HomePage"},
                         Case{"nowhere", "HomePage"}}) {
        writeSessionState().targetScene = "Main";
        writeSessionState().targetPanel = c.panel;
        loadHome();
        EXPECT_EQ(shownPage(), c.page) << c.panel;
        EXPECT_TRUE(sessionState().targetPanel.empty()) << "used once: " << c.panel;
        // The lit tab is the shown page's, not the home's the scene starts with.
        for (std::size_t i = 0; i < pager().btnImagesList.size(); ++i) {
            // Here a lit tab is recognised by its enlarged scale, not its colour; 1.01 leaves room
            // for rounding around the normal size of 1.
            const bool lit = pager().btnImagesList[i]->gameObject().localScale().x > 1.01f;
            EXPECT_EQ(lit, pager().allScreens[i]->name() == c.page) << c.panel << " tab " << i;
        }
    }
}

}  // namespace
}  // namespace q3d
