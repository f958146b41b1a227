// The leaderboard page in the real home scene, against a scripted backend: the loader, the
// list and the own-rank panel; the tabs; the batched fill; late answers; the friends tab
// without a login; the name rules; the flags; the connectivity dialog; and faulty answers.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/home/SwipeManager.h"
#include "platform/headless/FakeHttpTransport.h"
#include "platform/http.h"
#include "platform/sociallogin.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "support/ServiceDoubles.h"
#include "ui/FBScreen.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/ScreensManager.h"
#include "ui/leaderboard/LeaderBoardScreen.h"

namespace q3d {
namespace {

using nlohmann::json;

// Overrides the login check alone. Installed through setSocialLogin, it makes the friends tab
// request its board instead of opening the login prompt.
class LoggedInSocial final : public SocialLoginSdk {
  public:
    bool isLoggedIn() const override { return true; }
};

// A board of n players "Player 1".. with ranks 1.., scores falling from 500, from France.
json board(int n, int firstRank = 1) {
    // firstRank shifts ids, names and ranks but not scores, which start at 500 whatever the rank.
    // Scores are strings and ranks are numbers, so board(5) ends with score "496" and rank 5. None
    // of the ids equals "me", so the player is never in such a board unless a test inserts a row.
    json rows = json::array();
    for (int i = 0; i < n; ++i) {
        rows.push_back({{"userId", "u" + std::to_string(firstRank + i)},
                        {"firstName", "Player " + std::to_string(firstRank + i)},
                        {"facebookId", ""},
                        {"score", std::to_string(500 - i)},
                        {"rank", firstRank + i},
                        {"careerRank", ""},
                        {"country", "France"}});
    }
    return rows;
}

// status is the backend's own result code inside the body, separate from the HTTP status of the
// response that carries it. The http_status field stays 200 whatever status is passed.
std::string envelope(const json& data, int status = 100) {
    return json{{"status", status}, {"statusMsg", ""},    {"errorCode", 0},
                {"errorMsg", ""},   {"http_status", 200}, {"data", data}}
        .dump();
}

// Runs the page against answers queued by apiSubType. A test queues them before the action that
// sends the request, because the handler takes the next one when the request reaches it. An answer
// queued too late is missed and the request gets null data instead.
class LeaderboardPageTest : public test::HomeSceneTest {
  protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the lines below would run on a home scene that was not set up.
        if (HasFatalFailure()) return;
        fake = &useScriptedBackend();
        fake->setHandler([this](const FakeHttpTransport::Recorded& r) -> std::optional<HttpResponse> {
            // Looking up with [] creates an empty queue for a sub type no test has scripted, and a
            // request without the field falls under "". Such requests get a well-formed envelope
            // with null data, so a test need not script the own-rank answer when it doesn't care
            // about it.
            std::deque<HttpResponse>& q = answers[r.field("apiSubType").value_or("")];
            if (q.empty()) return HttpResponse{200, envelope(nullptr), ""};
            // Copied out before pop_front, which destroys the queue's element. Answers leave in
            // the order they were queued, so the first board goes to the opening request and the
            // second to the next tab.
            HttpResponse a = q.front();
            q.pop_front();
            return a;
        });
        engineEvents = &test::installDouble<test::RecordingEngineAnalytics>(setEngineAnalytics);
        // The id "me" is what ties a row to the player: answerOwn and the guest row test send the
        // same id, while board() uses "u1", "u2" and so on.
        writePlayerState().userProfile.userId = "me";
        writePlayerState().userProfile.firstName = "Sam";
        writePlayerState().userProfile.country = "France";
    }
    void TearDown() override {
        writeSessionState().isDeveloperUser = false;
        HomeSceneTest::TearDown();
    }

    // The HTTP status stays 200 here, and status goes into the envelope. A failure of the
    // connection itself needs answerWith.
    void answer(const std::string& apiSubType, const json& data, int status = 100) {
        answers[apiSubType].push_back(HttpResponse{200, envelope(data, status), ""});
    }
    // Takes a complete response, so a test can script one with no envelope, such as status 0 and
    // an empty body for a refused connection.
    void answerWith(const std::string& apiSubType, HttpResponse r) {
        answers[apiSubType].push_back(std::move(r));
    }
    // The own row the backend sends for request 1059.
    void answerOwn(int rank, const std::string& score = "42") {
        // The outer json::array keeps this a list of one row even though there is a single entry,
        // the same shape as the data of the main board.
        answer("GetOwnLeaderBoard", json::array({{{"userId", "me"},
                                                  {"firstName", "Sam"},
                                                  {"score", score},
                                                  {"rank", rank},
                                                  {"country", "France"}}}));
    }

    // Loads the home and turns to the leaderboard page; its slide and the answers settle.
    void openBoard(double settle = 0.1) {
        // The default of 0.1 s lets the first answers arrive but not the 0.7 s slide of the
        // own-rank panel. Tests that look at the panel's resting place or at later batches pass a
        // longer time.
        loadHome();
        tap("TabLeaderboards");
        advance(settle);
    }
    LeaderBoardScreen& screen() {
        // Looked up anew on each call, so it can be used only after loadHome has built the scene.
        GameObject* page = find("LeaderboardsPage");
        LeaderBoardScreen* s = page ? page->getComponent<LeaderBoardScreen>() : nullptr;
        EXPECT_NE(s, nullptr);
        return *s;
    }
    ListViewManager& list() { return *screen().lvLeaderboard; }
    // Returns the lbType of each matching request in the order sent, counted from the last
    // clearRequests. As a side effect it checks that each of those requests carries lbId and that
    // it is null, so a test that only compares kinds also guards that field.
    std::vector<int> requestedKinds(const std::string& apiSubType) const {
        std::vector<int> kinds;
        for (const auto& r : fake->requests()) {
            // field gives an optional, so a request without an apiSubType compares unequal and is
            // skipped.
            if (r.field("apiSubType") != apiSubType) continue;
            // A request without data parses as an empty object: the check below then fails with
            // "(none)" in its message, rather than the parse throwing.
            const json data = json::parse(r.field("data").value_or("{}"));
            EXPECT_TRUE(data.contains("lbId") && data["lbId"].is_null())
                << r.field("data").value_or("(none)");
            // A missing lbType is recorded as 0, which matches none of the kinds the tests expect.
            kinds.push_back(data.value("lbType", 0));
        }
        return kinds;
    }
    // The index is not checked, so a test must first know that the list has that many rows. Rows
    // are counted from 0: row 0 shows "Player 1".
    std::string rowName(int i) { return list().itemList[static_cast<std::size_t>(i)]->leftText1->text; }
    std::string flagOf(const ListviewItem& row) const {
        // A picture sprite gives its picture name, such as "flags/fr"; any other shape counts as
        // the fallback. Tests can so tell a wrong flag from no flag.
        const Sprite& s = row.leftImage2->sprite;
        return s.shape == SpriteShape::Picture ? s.pictureName : "fallback";
    }
    // True wherever the type sits in the stack, not just on top.
    bool onStack(ScreenType t) const {
        return ScreensManager::instance() && ScreensManager::instance()->isOnStack(t);
    }
    std::string shownPage() const {
        // Gives an empty string while there is no swipe manager or it has no last screen, so a
        // comparison with a page name fails instead of crashing.
        return SwipeManager::instance && SwipeManager::instance->lastScreen
                   ? SwipeManager::instance->lastScreen->name()
                   : "";
    }

    FakeHttpTransport* fake = nullptr;
    test::RecordingEngineAnalytics* engineEvents = nullptr;
    // One queue per apiSubType, so the order between list answers and own-rank answers doesn't
    // matter, only the order within each kind.
    std::map<std::string, std::deque<HttpResponse>> answers;
};

TEST_F(LeaderboardPageTest, OpensOnTheGlobalBoardThenFetchesTheOwnRankAndSlidesItIn) {
    answer("GetLeaderBoard", board(5));
    answerOwn(57, "3");
    // Held before the page opens, so that the state between request and answer can be looked at:
    // the loader is up and the global board, kind 10, has been asked for.
    fake->hold(true);
    openBoard();
    EXPECT_TRUE(onStack(ScreenType::Loader));
    EXPECT_EQ(requestedKinds("GetLeaderBoard"), std::vector<int>{10});
    fake->release();
    advance(0.1);
    EXPECT_FALSE(onStack(ScreenType::Loader));
    EXPECT_EQ(list().shownCount(), 5);
    EXPECT_EQ(rowName(0), "Player 1");
    EXPECT_EQ(list().itemList[0]->leftText2->text, "500");
    EXPECT_EQ(list().itemList[0]->indexText->text, "1");
    EXPECT_TRUE(list().itemList[0]->medal->gameObject().activeSelf());
    // None of the five rows has the player's id, so the page asks the backend for the own rank,
    // with the same kind as the list.
    EXPECT_EQ(requestedKinds("GetOwnLeaderBoard"), std::vector<int>{10});
    // The selected tab is the one that can't be pressed.
    EXPECT_FALSE(screen().btnGlobal->interactable);
    EXPECT_TRUE(screen().btnWeekly->interactable);
    advance(0.8);  // the 0.7 s slide
    EXPECT_EQ(screen().userLB->leftText1->text, "Your rank: 57");
    EXPECT_EQ(screen().userLB->leftText2->text, "3");
    // The panel must have reached its final place. With the 0.1 s before it, the 0.8 s advance
    // covers the whole slide.
    EXPECT_NEAR(screen().userLBPanel->localPosition().y, screen().userLBFinalPos->localPosition().y, 1.0f);
    EXPECT_EQ(engineEvents->events, std::vector<std::string>{"Global_Leaderboard"});
}

// tab is both the object that is tapped and the name the selected button must have; kind is the
// lbType expected in both requests.
struct TabCase {
    const char* tab;
    int kind;
    const char* event;  // "" for none
};

class LeaderboardTabTest : public LeaderboardPageTest, public ::testing::WithParamInterface<TabCase> {};

// The two boards differ in length, so four shown rows prove that the tab's own answer replaced the
// opening list of three. The own rank is asked for again with the new kind, since neither board
// contains the player.
TEST_P(LeaderboardTabTest, ATabAsksForItsBoardAndBecomesTheSelectedOne) {
    const TabCase c = GetParam();
    answer("GetLeaderBoard", board(3));
    answer("GetLeaderBoard", board(4));
    openBoard(0.5);
    tap(c.tab);
    advance(0.2);
    EXPECT_EQ(requestedKinds("GetLeaderBoard"), (std::vector<int>{10, c.kind}));
    EXPECT_EQ(requestedKinds("GetOwnLeaderBoard"), (std::vector<int>{10, c.kind}));
    EXPECT_EQ(screen().m_leaderboardType, c.kind);
    // Back to 0 once the answer has been taken, while m_leaderboardType holds the kind now shown.
    EXPECT_EQ(screen().currentCalledLBType, 0);
    EXPECT_EQ(list().shownCount(), 4);
    for (std::size_t i = 0; i < screen().LBTypeButtons.size(); ++i) {
        const bool selected = screen().LBTypeButtons[i]->gameObject().name() == c.tab;
        EXPECT_EQ(screen().LBTypeButtons[i]->interactable, !selected) << i;
    }
    std::vector<std::string> expectedEvents{"Global_Leaderboard"};
    // Tests the first character: for "" it is the terminator, so the country tab expects no event
    // beyond the one from opening the page.
    if (*c.event) expectedEvents.emplace_back(c.event);
    EXPECT_EQ(engineEvents->events, expectedEvents);
}

// The friends tab is not among these cases because it depends on a login and asks for no own rank;
// it has its own tests below.
INSTANTIATE_TEST_SUITE_P(Tabs, LeaderboardTabTest,
                         ::testing::Values(TabCase{"LeaderboardTabWeekly", 50, "Weekly_Leaderboard"},
                                           TabCase{"LeaderboardTabMonthly", 60, "Monthly_Leaderboard"},
                                           TabCase{"LeaderboardTabCountry", 70, ""}));

TEST_F(LeaderboardPageTest, TappingTheTabShownSendsNoRequest) {
    answer("GetLeaderBoard", board(3));
    openBoard(0.5);
    // Drops the requests made by opening the page, so that the check at the end sees just what the
    // two clicks sent.
    fake->clearRequests();
    tap("LeaderboardTabGlobal");
    // Calls the handler directly as well, because a tap on a button that isn't interactable need
    // not reach it. The handler itself must also send nothing for the board already shown.
    screen().onBtnGlobalClick();
    advance(0.2);
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(LeaderboardPageTest, NinetyFiveRowsComeTwentyAtOnceThenTenEveryQuarterSecond) {
    answer("GetLeaderBoard", board(95));
    loadHome();
    tap("TabLeaderboards");
    // Two frames instead of openBoard, whose settling time would eat into the first quarter second
    // and blur the steps counted below.
    h->frames(2);
    ASSERT_EQ(screen().isOneTimeLoaded, true);
    EXPECT_EQ(list().itemIndex, 20);
    EXPECT_EQ(list().shownCount(), 20);
    std::vector<int> filled;
    // Seven steps take the fill from 20 to 90, the eighth adds the last five for 95, and the ninth
    // shows that it stops there.
    for (int step = 0; step < 9; ++step) {
        advance(0.25);
        filled.push_back(list().itemIndex);
    }
    EXPECT_EQ(filled, (std::vector<int>{30, 40, 50, 60, 70, 80, 90, 95, 95}));
    EXPECT_EQ(list().shownCount(), 95);
    EXPECT_EQ(rowName(94), "Player 95");
    // Only the rows in view are drawn.
    EXPECT_LT(list().activeCount(), 20);
    // Together with the bound above, between 6 and 19 rows are active out of 95, so the drawn rows
    // follow the view and not the length of the list.
    EXPECT_GT(list().activeCount(), 5);
}

TEST_F(LeaderboardPageTest, AShorterListHidesTheRowsItDoesNotNeed) {
    answer("GetLeaderBoard", board(40));
    answer("GetLeaderBoard", board(3));
    // Forty rows need two more batches after the first twenty, about half a second, so three
    // seconds leave the fill finished before the next board arrives.
    openBoard(3.0);
    EXPECT_EQ(list().shownCount(), 40);
    tap("LeaderboardTabWeekly");
    advance(0.5);
    // The 37 rows left over from the longer list must be hidden, and the fill position must
    // restart with the new list rather than go on from 40.
    EXPECT_EQ(list().shownCount(), 3);
    EXPECT_EQ(list().itemIndex, 3);
}

TEST_F(LeaderboardPageTest, AnAnswerArrivingAfterThePlayerLeftIsDropped) {
    answer("GetLeaderBoard", board(5));
    fake->hold(true);
    openBoard(0.5);
    ASSERT_TRUE(onStack(ScreenType::Loader));
    ScreensManager::instance()->topScreen()->getComponent<Loader>()->OnBtnBack();  // the back key
    advance(0.5);
    EXPECT_EQ(shownPage(), "HomePage");
    // The answer comes only now, with the home page shown. Dropping it means no rows, no follow-up
    // request for the own rank and no dialog over another page.
    fake->release();
    advance(0.5);
    EXPECT_FALSE(screen().isOneTimeLoaded);
    EXPECT_EQ(list().itemIndex, 0);
    EXPECT_TRUE(requestedKinds("GetOwnLeaderBoard").empty());
    EXPECT_FALSE(onStack(ScreenType::InfoDialog));
}

TEST_F(LeaderboardPageTest, TheOwnGuestRowShowsAsYouAndItsPanelComesWithoutASecondRequest) {
    // Set before the page opens. The guest name matters twice here: the own row shows "YOU" in its
    // place, and the nickname screen opens.
    writePlayerState().userProfile.firstName = "Guest 1700001234";
    json rows = board(3);
    const json own = {{"userId", "me"},
                      {"firstName", "Guest 1700001234"},
                      {"score", "480"},
                      {"rank", 2},
                      {"country", "France"}};
    // Inserted as the second row, so index 1 in the checks below is the player and index 0 is
    // someone else.
    rows.insert(rows.begin() + 1, own);
    answer("GetLeaderBoard", rows);
    openBoard(1.0);
    EXPECT_EQ(rowName(1), "YOU");
    EXPECT_EQ(screen().userOwnLB.at(0).firstName, "YOU");
    EXPECT_EQ(list().itemList[1]->background->color, screen().ownRowColor);
    EXPECT_NE(list().itemList[0]->background->color, screen().ownRowColor);
    // The row with the player's id is already in the list, so the panel is filled from it: rank 2
    // without asking the backend.
    EXPECT_TRUE(requestedKinds("GetOwnLeaderBoard").empty());
    EXPECT_EQ(screen().userLB->leftText1->text, "Your rank: 2");
    EXPECT_NEAR(screen().userLBPanel->localPosition().y, screen().userLBFinalPos->localPosition().y, 1.0f);
    EXPECT_TRUE(screen().isNameChangedScreenShown);
    EXPECT_TRUE(onStack(ScreenType::NameChangeScreen));
}

TEST_F(LeaderboardPageTest, AGuestIsAskedForANicknameOnceWhileThePageLives) {
    writePlayerState().userProfile.firstName = "Guest 1700001234";
    answer("GetLeaderBoard", board(3));
    answer("GetLeaderBoard", board(3));
    openBoard(0.5);
    ASSERT_TRUE(onStack(ScreenType::NameChangeScreen));
    // Closed without choosing a nickname, so the name is still a guest's when the weekly board
    // loads. Only the page's memory of having asked keeps the screen from opening again.
    ScreensManager::instance()->popScreen(ScreenType::NameChangeScreen);
    advance(0.5);
    tap("LeaderboardTabWeekly");
    advance(0.5);
    EXPECT_EQ(screen().m_leaderboardType, LeaderBoardTypes::WEEKLY);
    EXPECT_FALSE(onStack(ScreenType::NameChangeScreen));
}

TEST_F(LeaderboardPageTest, TheFriendsTabWithoutALoginAsksForNothing) {
    answer("GetLeaderBoard", board(3));
    openBoard(0.5);
    // Cleared after the global board has loaded, so the empty list below speaks for the friends
    // tab alone. The board shown stays the global one.
    fake->clearRequests();
    tap("LeaderboardTabFriends");
    advance(0.5);
    EXPECT_TRUE(fake->requests().empty());
    EXPECT_EQ(screen().m_leaderboardType, LeaderBoardTypes::GLOBAL);
    ASSERT_TRUE(onStack(ScreenType::FBScreen));
    const FBScreen* login = ScreensManager::instance()->topScreen()->getComponent<FBScreen>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->titleText->text, LeaderBoardScreen::friendsLoginTitle);
    EXPECT_EQ(login->msgText->text, LeaderBoardScreen::friendsLoginMessage);
    // Closed without logging in: still nothing.
    ScreensManager::instance()->topScreen()->getComponent<FBScreen>()->OnBtnBack();
    advance(0.5);
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(LeaderboardPageTest, AfterALoginFromTheFriendsTabTheFriendsBoardLoads) {
    answer("GetLeaderBoard", board(3));
    answer("GetLeaderBoard", board(2));
    openBoard(0.5);
    tap("LeaderboardTabFriends");
    advance(0.5);
    ASSERT_TRUE(onStack(ScreenType::FBScreen));
    // Swapped while the prompt is still open. Closing it makes the page look at the login again,
    // and the friends board, kind 20, loads without a second tap.
    test::installDouble<LoggedInSocial>(setSocialLogin);  // the login went through
    ScreensManager::instance()->topScreen()->getComponent<FBScreen>()->OnBtnBack();
    advance(0.5);
    EXPECT_EQ(requestedKinds("GetLeaderBoard"), (std::vector<int>{10, 20}));
    EXPECT_EQ(screen().m_leaderboardType, LeaderBoardTypes::FRIENDS);
}

TEST_F(LeaderboardPageTest, TheFriendsTabWithALoginShowsFriendsWithoutAnOwnRankPanel) {
    test::installDouble<LoggedInSocial>(setSocialLogin);
    answer("GetLeaderBoard", board(3));
    answer("GetLeaderBoard", board(2));
    openBoard(0.5);
    tap("LeaderboardTabFriends");
    advance(1.0);
    EXPECT_EQ(requestedKinds("GetLeaderBoard"), (std::vector<int>{10, 20}));
    // The single own-rank request belongs to the opening board; the friends board adds none.
    EXPECT_EQ(requestedKinds("GetOwnLeaderBoard"), (std::vector<int>{10}));
    EXPECT_EQ(screen().m_leaderboardType, LeaderBoardTypes::FRIENDS);
    // One second is longer than the slide, so a panel that was going to appear would have left its
    // hidden place by now.
    EXPECT_EQ(screen().userLBPanel->localPosition().y, LeaderBoardScreen::hiddenPanelY);
    // Event names are compared letter for letter, in the spelling the page sends.
    EXPECT_EQ(engineEvents->events, (std::vector<std::string>{"Global_Leaderboard", "Freinds_Leaderboard"}));
}

TEST(LeaderboardNames, GuestsShowTheLastFourCharactersUnlessTheViewerIsADeveloper) {
    struct Case {
        std::string name;
        bool developer;
        std::string shown;
    };
    // A name is shortened when it contains "Guest" anywhere, as "MyGuestName" shows, and the last
    // four characters may overlap the word itself: "Guest" gives "uest". In the Japanese case each
    // character takes three bytes, so the last four are twelve bytes; cutting four bytes would
    // start in the middle of a character.
    const std::vector<Case> cases{
        {"Guest 1700001234", false, "Guest... 1234"},
        {"Guest 1700001234", true, "Guest 1700001234"},
        {"Sam", false, "Sam"},
        {"Guest", false, "Guest... uest"},
        {"MyGuestName", false, "Guest... Name"},
        {"Guest \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99", false,
         "Guest... \xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99"},  // whole characters
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeaderBoardScreen::displayName(c.name, c.developer), c.shown) << c.name;
}

TEST_F(LeaderboardPageTest, RowsShowTheFlagOfTheirCountryAndTheCountryBoardThePlayers) {
    json rows = board(5);
    rows[1]["country"] = "Korea, Republic of";
    rows[2]["country"] = "Atlantis";    // not a country of the table
    rows[3]["country"] = "Antarctica";  // in the table, but no flag picture
    rows[4]["country"] = "";
    answer("GetLeaderBoard", rows);
    // The same rows answer both requests, so a change of flags comes from the kind of board and
    // not from the data.
    answer("GetLeaderBoard", rows);
    writePlayerState().userProfile.country = "Norway";
    openBoard(0.5);
    EXPECT_EQ(screen().countryText->text, "Norway");
    const auto& items = list().itemList;
    EXPECT_EQ(flagOf(*items[0]), "flags/fr");
    EXPECT_EQ(flagOf(*items[1]), "flags/kr");
    EXPECT_EQ(flagOf(*items[2]), "fallback");
    EXPECT_EQ(flagOf(*items[3]), "fallback");
    EXPECT_EQ(flagOf(*items[4]), "fallback");
    tap("LeaderboardTabCountry");
    advance(0.5);
    // On the country board the rows' own countries don't count: even "Atlantis" and the empty one
    // show the player's flag.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(flagOf(*items[static_cast<std::size_t>(i)]), "flags/no") << i;
}

TEST_F(LeaderboardPageTest, APlayerCountryOutsideTheTableShowsTheFallbackFlagNotTheFirstCountrys) {
    writePlayerState().userProfile.country = "UnKnown";
    answer("GetLeaderBoard", board(2));
    answerOwn(9);
    openBoard(1.0);
    // The index is 0 for a country that isn't found, so it can't by itself tell that case from the
    // first entry. The own row says "France", yet the panel shows the fallback: its flag follows
    // the player's profile, not the answer.
    EXPECT_EQ(screen().userCountryIndex, 0);
    EXPECT_EQ(flagOf(*screen().userLB), "fallback");
}

TEST_F(LeaderboardPageTest, AFailureBeforeAnyListShowsTheErrorAndClosingItLeavesThePage) {
    // No HTTP answer at all: status 0 and an empty body. With no list to fall back on, closing the
    // dialog leads back to the home page.
    answerWith("GetLeaderBoard", HttpResponse{0, "", "connection refused"});
    openBoard(0.5);
    ASSERT_TRUE(onStack(ScreenType::InfoDialog));
    const InfoDialog* dialog = ScreensManager::instance()->topScreen()->getComponent<InfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->text, "ERROR");
    EXPECT_EQ(dialog->infoText->text, LeaderBoardScreen::errorText);
    EXPECT_FALSE(onStack(ScreenType::Loader));
    ScreensManager::instance()->topScreen()->getComponent<InfoDialog>()->onBtnOk();
    advance(0.5);
    EXPECT_EQ(shownPage(), "HomePage");
}

TEST_F(LeaderboardPageTest, AFailureOrAnEmptyListAfterAListKeepsThatList) {
    answer("GetLeaderBoard", board(4));
    // An empty list with a good status is treated like a failure. Since a list is already there,
    // closing the dialog stays on the page, and the type remains GLOBAL although weekly was asked
    // for.
    answer("GetLeaderBoard", json::array());
    openBoard(0.5);
    tap("LeaderboardTabWeekly");
    advance(0.3);
    ASSERT_TRUE(onStack(ScreenType::InfoDialog));
    ScreensManager::instance()->topScreen()->getComponent<InfoDialog>()->onBtnOk();
    advance(0.5);
    EXPECT_EQ(shownPage(), "LeaderboardsPage");
    EXPECT_EQ(list().shownCount(), 4);
    EXPECT_EQ(screen().m_leaderboardType, LeaderBoardTypes::GLOBAL);
}

TEST_F(LeaderboardPageTest, FaultyEntriesShowWhatTheyCanAndNeverStopThePage) {
    const std::string longName(300, 'x');
    // Seven entries, of which the last two are not objects and are dropped, leaving five rows.
    // Numbers in text fields are shown as text, so 12 becomes the name "12". The rank 9999999999
    // is beyond a 32-bit int, whose largest value is 2147483647.
    json rows = json::array();
    rows.push_back({{"userId", "a"}});                                                 // only an id
    rows.push_back({{"userId", 7}, {"firstName", 12}, {"score", 99}, {"rank", "3"}});  // wrong types
    rows.push_back({{"firstName", ""}, {"rank", 9999999999LL}, {"score", "1"}});       // huge rank
    rows.push_back({{"firstName", longName}, {"rank", -4}});
    rows.push_back(
        {{"firstName", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80"}, {"country", 5}});  // RTL, emoji
    rows.push_back("not an entry");
    rows.push_back(nullptr);
    answer("GetLeaderBoard", rows);
    openBoard(0.5);
    ASSERT_TRUE(screen().isOneTimeLoaded);
    EXPECT_EQ(list().shownCount(), 5);
    EXPECT_EQ(rowName(1), "12");
    EXPECT_EQ(list().itemList[1]->leftText2->text, "99");
    const std::string cut = rowName(3);
    EXPECT_LT(cut.size(), longName.size());
    // The ellipsis takes up the last three bytes of the cut name, and the shortened text must fit
    // the width of its label.
    EXPECT_EQ(cut.substr(cut.size() - 3), ListviewItem::ellipsis);
    EXPECT_LE(list().itemList[3]->leftText1->preferredWidth(),
              list().itemList[3]->leftText1->rectTransform().rect().width());
}

TEST_F(LeaderboardPageTest, TenThousandRowsAreCutToTheLongestListShown) {
    answer("GetLeaderBoard", board(10000));
    loadHome();
    tap("TabLeaderboards");
    h->frames(2);
    ASSERT_TRUE(screen().isOneTimeLoaded);
    EXPECT_EQ(screen().currentLBList.size(), LeaderBoardScreen::MaxRows);
    EXPECT_EQ(list().shownCount(), 20);
    // The first twenty rows are filled at once; the others, 980 of 1000, wait as descriptions for
    // the later batches.
    EXPECT_EQ(list().itemDescList.size(), LeaderBoardScreen::MaxRows - 20);
    EXPECT_TRUE(logged("Leaderboard of 10000 rows cut to 1000"));
}

TEST_F(LeaderboardPageTest, AnOwnRankWithoutAUsableRankLeavesThePanelHidden) {
    answer("GetLeaderBoard", board(2));
    // Rank 0 is not a place on the board. The second that passes is longer than the slide, so the
    // panel was never sent on its way.
    answerOwn(0);
    openBoard(1.0);
    EXPECT_EQ(screen().userLBPanel->localPosition().y, LeaderBoardScreen::hiddenPanelY);
}

}  // namespace
}  // namespace q3d
