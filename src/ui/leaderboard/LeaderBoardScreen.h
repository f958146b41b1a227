#pragma once
// The leaderboard page of the home pager: five boards (global, friends, weekly, monthly,
// country), one tab each, fetched from the backend. Each showing of the page runs loader ->
// list -> (nickname prompt) -> own-rank panel; every tab change runs loader -> list -> own
// rank again. A result that arrives after the player left, or after another one was
// applied, is dropped (waitingForResponse). A failure before anything was shown closes the
// page when its dialog is dismissed; a failure later keeps the list on screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui.h"
#include "protocol/LeaderBoard.h"
#include "protocol/LeaderBoardTypes.h"
#include "ui/IScreen.h"
#include "ui/leaderboard/ListViewManager.h"
#include "ui/leaderboard/ListviewItem.h"

namespace q3d {

struct LeaderboardData {
    int leaderboardType = LeaderBoardTypes::GLOBAL;
    Callback onPop;
};

class LeaderBoardScreen : public Component, public IScreen {
  public:
    // Longest list shown; the backend sends its top rows, so more is a faulty answer.
    static constexpr std::size_t MaxRows = 1000;
    static constexpr float slideSeconds = 0.7f;
    static constexpr float hiddenPanelY = -3500.0f;
    static constexpr const char* friendsLoginTitle = "FACEBOOK LOGIN";
    static constexpr const char* friendsLoginMessage =
        "Login with Facebook to see your Friend's Leaderboard.";
    static constexpr const char* nicknamePlaceholder = "Enter Nickname";
    static constexpr const char* errorTitle = "ERROR";
    static constexpr const char* errorText =
        "There Seems to be a Connectivity Issue.\nPlease, check your Internet Connection and try again.";

    // ---- scene references ----
    Handle<Button> btnGlobal, btnFriends, btnWeekly, btnMonthly, btnCountry;
    std::vector<Handle<Button>> LBTypeButtons;  // in the order of the kinds above
    Sprite selectedSprite, unselectedSprite;
    glm::vec4 selectedColor{1.0f}, unselectedColor{1.0f};
    Handle<ListViewManager> lvLeaderboard;
    Handle<ListviewItem> userLB;        // the own-rank row, in its sliding panel
    Handle<GameObject> userLBPanel;     // what slides
    Handle<GameObject> userLBFinalPos;  // its resting place
    Handle<Text> countryText;
    std::vector<std::string> flagsList;  // the codes that have a flag picture
    Sprite flagSprite;                   // the flag of an unknown country
    glm::vec4 ownRowColor{1.0f, 0.93f, 0.62f, 1.0f};

    // ---- state ----
    int m_leaderboardType = 0;
    int currentCalledLBType = LeaderBoardTypes::GLOBAL;
    bool waitingForResponse = false;
    bool isOneTimeLoaded = false;
    std::vector<LeaderBoard> currentLBList;
    std::vector<LeaderBoard> userOwnLB;
    int userOwnLBType = 0;
    bool showOfflinePlayerRank = false;
    int userCountryIndex = 0;
    bool userCountryKnown = false;  // the profile's country is in the table
    bool isNameChangedScreenShown = false;
    std::vector<std::string> countryNameList, countryShortCodeList;
    glm::vec2 listOrgSize{1.0f, 1.0f};
    Event<> OnPop;

    // Leaving the page: the scene sends the home pager a swipe to the previous page.
    std::function<void()> leavePage;

    ScreenType screenType() const override { return ScreenType::LeaderBoard; }
    void Init(const ScreenData& data) override;
    void CleanUp() override { OnPop.clear(); }
    void OnBtnBack() override { pop(); }
    void pop();

    void loadLeaderboard(int kind);
    void onBtnGlobalClick() { onTabClick(LeaderBoardTypes::GLOBAL); }
    void onBtnFriendsClick();
    void onBtnWeeklyClick() { onTabClick(LeaderBoardTypes::WEEKLY); }
    void onBtnMonthlyClick() { onTabClick(LeaderBoardTypes::MONTHLY); }
    void onBtnCountryClick() { onTabClick(LeaderBoardTypes::COUNTRY); }

    void onLoaderPop();
    void onErrorInfoDialogPop();
    void onInfoDialogPop();
    void getLeaderboardCallback(int status, const std::vector<LeaderBoard>& list);
    void getMyLeaderBoardRankCallback(int status, const std::optional<LeaderBoard>& entry);
    void populateLVLeaderboard(const std::vector<LeaderBoard>& entries);

    // The text a row shows for a player's name.
    static std::string displayName(const std::string& firstName, bool viewerIsDeveloper);
    // The flag a row shows for a country code; the fallback when the code has none.
    Sprite flagFor(const std::string& code) const;
    Sprite ownFlag() const;

    // Leaving the page ends its wait: a late answer finds nobody waiting.
    void onDisable() override { waitingForResponse = false; }

  private:
    void onTabClick(int kind);
    void highlightTab(int kind);
    void showOwnRank(const LeaderBoard& entry);
    void hideOwnRank();
    void showNicknamePrompt();
    void openFriendsLogin();
    void buildCountryTable();
    Task leaveNextFrame();
};

}  // namespace q3d
