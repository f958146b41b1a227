// Touches on the real home scene: a drag scrolls the list under it or turns the page, never
// presses a button; the page follows the finger and settles on release.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameplay/home/SwipeManager.h"
#include "storage/PlayerStateWrite.h"
#include "support/HomeScene.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"
#include "ui/leaderboard/LeaderBoardScreen.h"

namespace q3d {
namespace {

// A board of n players, ranks 1.., from France.
std::string boardOf(int n) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= n; ++i) {
        const std::string number = std::to_string(i);
        rows.push_back({{"userId", "u" + number},
                        {"firstName", "Player " + number},
                        {"score", std::to_string(10000 - i)},
                        {"rank", i},
                        {"country", "France"}});
    }
    return nlohmann::json{{"status", 100}, {"data", rows}}.dump();
}

class GesturesTest : public test::HomeSceneTest {
  protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        if (HasFatalFailure()) return;
        writePlayerState().userProfile.firstName = "Sam";  // a guest would be asked for a nickname
        useScriptedBackend().setDefaultResponse({200, boardOf(100), ""});
    }
    SwipeManager& pager() { return *SwipeManager::instance; }
    std::string shownPage() { return pager().lastScreen ? pager().lastScreen->name() : ""; }
    GameObject& page(const std::string& name) { return *find(name); }

    // The leaderboard page with its 100 rows all filled.
    void openBoard() {
        loadHome();
        tap("TabLeaderboards");
        advance(3.0);
        ASSERT_EQ(shownPage(), "LeaderboardsPage");
        ASSERT_EQ(board().lvLeaderboard->shownCount(), 100);
    }
    LeaderBoardScreen& board() { return *find("LeaderboardsPage")->getComponent<LeaderBoardScreen>(); }
    ScrollRect& list() { return *find("LeaderboardList")->getComponent<ScrollRect>(); }
    // How far the list's content is scrolled down from its first row (canvas units).
    float scrolled() { return list().content->anchoredPosition().y; }
    glm::vec2 centreOf(const std::string& name) { return rectTransformOf(*find(name)).screenCenter(); }
    // Index of the first active row: the one at the top of the view.
    int firstRowInView() {
        const auto& rows = board().lvLeaderboard->itemList;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] && rows[i]->gameObject().activeSelf()) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(GesturesTest, ADragOnTheHundredRowListLeavesItScrolledWhereItWasLetGo) {
    openBoard();
    const glm::vec2 mid = rectTransformOf(list().gameObject()).screenCenter();
    drag(mid - glm::vec2(0, 400), mid + glm::vec2(0, 400), 12);  // finger up: the rows move up
    const float released = scrolled();
    EXPECT_GT(released, 700.0f) << "the content follows the finger";
    advance(0.3);
    EXPECT_GT(scrolled(), released + 50.0f) << "and a fling carries it on";
    advance(6.0);
    EXPECT_GT(firstRowInView(), 8);
    const float rested = scrolled();
    advance(2.0);
    EXPECT_FLOAT_EQ(scrolled(), rested) << "at rest it stays";

    // Far past the end: the list stops with the last row in view and stays there.
    for (int i = 0; i < 8; ++i) drag(mid - glm::vec2(0, 500), mid + glm::vec2(0, 500), 4);
    advance(3.0);
    const float end = list().content->size().y - rectTransformOf(list().gameObject()).size().y;
    EXPECT_NEAR(scrolled(), end, 0.5f);
    EXPECT_TRUE(board().lvLeaderboard->itemList[99]->gameObject().activeSelf()) << "the 100th row shows";
    EXPECT_EQ(shownPage(), "LeaderboardsPage") << "a vertical drag turns no page";
}

TEST_F(GesturesTest, TheListHasItsFullHeightWhileTheBatchesAreStillComing) {
    loadHome();
    tap("TabLeaderboards");
    h->frames(2);
    ASSERT_LT(board().lvLeaderboard->itemIndex, 100) << "the batches are still running";
    const float height = list().content->size().y;
    const glm::vec2 mid = rectTransformOf(list().gameObject()).screenCenter();
    drag(mid - glm::vec2(0, 300), mid + glm::vec2(0, 300), 6);
    const float afterDrag = scrolled();
    EXPECT_GT(afterDrag, 300.0f);
    advance(3.0);
    EXPECT_FLOAT_EQ(list().content->size().y, height);
    EXPECT_GE(scrolled(), afterDrag) << "no batch pulled the list back";
}

TEST_F(GesturesTest, AHorizontalSwipeOverTheListTurnsThePageAndLeavesTheListAlone) {
    openBoard();
    const glm::vec2 mid = rectTransformOf(list().gameObject()).screenCenter();
    drag(mid + glm::vec2(200, 0), mid - glm::vec2(200, 0), 8);
    EXPECT_EQ(shownPage(), "SettingsPage");
    EXPECT_FLOAT_EQ(scrolled(), 0.0f);
    advance(0.4);
    tap("TabLeaderboards");
    advance(0.4);
    drag(mid - glm::vec2(200, 0), mid + glm::vec2(200, 0), 8);
    EXPECT_EQ(shownPage(), "HomePage");
}

TEST_F(GesturesTest, ADragThatStartsVerticalOnTheListStaysTheListsWhereverItGoes) {
    openBoard();
    const glm::vec2 mid = rectTransformOf(list().gameObject()).screenCenter();
    touch->touchDown(mid);
    h->frames(1);
    touch->touchMove(mid + glm::vec2(0, 60));
    h->frames(1);
    touch->touchMove(mid + glm::vec2(-400, 80));
    h->frames(1);
    touch->touchUp(mid + glm::vec2(-400, 80));
    h->frames(2);
    advance(0.4);
    EXPECT_EQ(shownPage(), "LeaderboardsPage");
    EXPECT_GT(scrolled(), 50.0f);
}

// Drags that start and end on the settings page's login button: only one that stays within
// the slop is a press.
TEST_F(GesturesTest, ADragAcrossAButtonNeverPressesIt) {
    const struct Case {
        glm::vec2 from;  // from the button's centre, screen pixels
        bool pressed;
        const char* page;
    } cases[] = {
        {{0, 0}, true, "SettingsPage"},          // a tap
        {{8, 0}, true, "SettingsPage"},          // a tap that wobbled within the slop
        {{0, 350}, false, "SettingsPage"},       // a vertical drag across it, ending on it
        {{0, -11}, false, "SettingsPage"},       // just past the slop
        {{-350, 0}, false, "LeaderboardsPage"},  // across it from the left: a swipe right, back to the ranks
        {{350, 0}, false, "SettingsPage"},       // from the right: the last page, nothing to turn to
    };
    for (const Case& c : cases) {
        loadHome();
        tap("TabSettings");
        advance(0.4);
        const glm::vec2 button = centreOf("FacebookLoginButton");
        const glm::vec2 from = button + c.from;
        drag(from, button, 8);
        advance(0.4);
        EXPECT_EQ(ScreensManager::instance()->isOnStack(ScreenType::FBScreen), c.pressed)
            << c.from.x << "," << c.from.y;
        EXPECT_EQ(shownPage(), c.page) << c.from.x << "," << c.from.y;
    }
}

TEST_F(GesturesTest, ThePageFollowsTheFingerAndSettlesOnRelease) {
    loadHome();
    const glm::vec2 start(540, 700);
    touch->touchDown(start);
    h->frames(1);
    for (int x = 40; x <= 300; x += 40) {
        touch->touchMove(start - glm::vec2(x, 0));
        h->frames(1);
    }
    EXPECT_NEAR(page("HomePage").localPosition().x, -280.0f, 0.5f) << "the page is under the finger";
    GameObject& ranks = page("LeaderboardsPage");
    EXPECT_TRUE(ranks.activeSelf()) << "the next page comes in beside it";
    EXPECT_NEAR(ranks.localPosition().x, -280.0f + pager().rightParkingPos, 0.5f);
    EXPECT_EQ(shownPage(), "HomePage") << "nothing turns before the release";

    // Back to 20 pixels from the start: no swipe, the page settles back.
    touch->touchMove(start - glm::vec2(20, 0));
    h->frames(1);
    touch->touchUp(start - glm::vec2(20, 0));
    h->frames(2);
    advance(0.4);
    EXPECT_EQ(shownPage(), "HomePage");
    EXPECT_NEAR(page("HomePage").localPosition().x, 0.0f, 0.01f);
    EXPECT_FALSE(ranks.activeSelf());

    // 21 pixels is a swipe: the page drawn in slides on from where the finger left it.
    drag(start, start - glm::vec2(21, 0), 3);
    EXPECT_EQ(shownPage(), "LeaderboardsPage");
    advance(0.4);
    EXPECT_NEAR(ranks.localPosition().x, 0.0f, 0.01f);
    EXPECT_FALSE(page("HomePage").activeSelf());
}

TEST_F(GesturesTest, PastTheLastPageThePageGivesALittleAndComesBack) {
    loadHome();
    tap("TabSettings");
    advance(0.4);
    const glm::vec2 start(540, 700);
    touch->touchDown(start);
    h->frames(1);
    touch->touchMove(start - glm::vec2(300, 0));
    h->frames(1);
    const float x = page("SettingsPage").localPosition().x;
    EXPECT_LT(x, -10.0f);
    EXPECT_GT(x, -150.0f) << "held back";
    touch->touchUp(start - glm::vec2(300, 0));
    h->frames(2);
    advance(0.4);
    EXPECT_EQ(shownPage(), "SettingsPage");
    EXPECT_NEAR(page("SettingsPage").localPosition().x, 0.0f, 0.01f);
}

TEST_F(GesturesTest, NothingFollowsOrTurnsUnderADialog) {
    loadHome();
    ScreensManager::instance()->pushScreen(ScreenType::InfoDialog,
                                           InfoData{"T", "M", false, TextAnchor::MiddleCenter, {}});
    advance(1.2);
    const glm::vec2 start(540, 300);
    touch->touchDown(start);
    h->frames(1);
    touch->touchMove(start - glm::vec2(300, 0));
    h->frames(1);
    EXPECT_FLOAT_EQ(page("HomePage").localPosition().x, 0.0f);
    touch->touchUp(start - glm::vec2(300, 0));
    h->frames(2);
    EXPECT_EQ(shownPage(), "HomePage");
}

}  // namespace
}  // namespace q3d
