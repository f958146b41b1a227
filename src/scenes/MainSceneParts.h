#pragma once
// The pieces of the home scene "Main", built by MainScene.cpp in this order: the pages of the
// pager (shop, info, home, leaderboards, settings), the chests on the home page, the tab row.
#include <functional>
#include <string>

#include "platform/ui.h"

namespace q3d {

class HomePageManager;
class PrivacySettings;
class SettingsManager;
class StarChestManager;
class LevelChestManager;
class SwipeManager;
class LeaderBoardScreen;

namespace homeLook {
inline constexpr glm::vec4 diamond{0.45f, 0.85f, 1.0f, 1.0f};
inline constexpr glm::vec4 bar{0.22f, 0.18f, 0.42f, 0.92f};  // the top bar's pills, the tab row
inline constexpr float topBarHeight = 170.0f;
inline constexpr float tabRowHeight = 210.0f;
inline constexpr float columnWidth = 1080.0f;  // the pages' width on every window shape
}  // namespace homeLook

struct HomePageParts {
    Handle<HomePageManager> manager;
    Handle<GameObject> playButton;  // where the banked stars start their flight
    Handle<GameObject> chestRow;    // the two chests go here
    Handle<Text> levelOnPlay;       // the next level's number on the play button
};
HomePageParts buildHomePage(GameObject& page);

struct HomeChests {
    Handle<StarChestManager> star;
    Handle<LevelChestManager> level;
    Handle<GameObject> starDialog, levelDialog;
};
// The chests on the home page, their dialogs in `overlay` (over the pager) and the flights:
// stars from the play button into the star chest, diamonds from the chests to `diamondIcon`.
HomeChests buildHomeChests(const HomePageParts& home, GameObject& overlay, GameObject& diamondIcon,
                           Handle<Text> diamondCounter, const std::function<void()>& refreshCounters);

// Stacks the active children of `o` top to bottom and fits `o` to them, so a card is as tall
// as what this player sees (no Apple buttons off iOS, no developer panel for players).
LayoutGroup& stackChildren(GameObject& o, float sides, float top, float bottom, float spacing);

Handle<SettingsManager> buildSettingsPage(GameObject& page);
// The information page: the privacy policy, the terms and the player's data rights.
Handle<PrivacySettings> buildPrivacyPage(GameObject& page);
// The leaderboard page: tabs, the country, the list and the own-rank panel.
Handle<LeaderBoardScreen> buildLeaderboardPage(GameObject& page);

struct TabIcons {
    Handle<Image> shop, info, home, leaderboards, settings;
};
// The tab row along the bottom, in the pager's order; returns the icons.
TabIcons buildTabRow(GameObject& canvas, const Handle<SwipeManager>& pager);

namespace homeNames {
inline constexpr const char* play = "PlayButton";
inline constexpr const char* videoButton = "HomeVideoButton";
inline constexpr const char* starChest = "StarChestButton";
inline constexpr const char* levelChest = "LevelChestButton";
inline constexpr const char* tabShop = "TabShop";
inline constexpr const char* tabInfo = "TabInfo";
inline constexpr const char* tabHome = "TabHome";
inline constexpr const char* tabLeaderboards = "TabLeaderboards";
inline constexpr const char* tabSettings = "TabSettings";
inline constexpr const char* soundSwitch = "SoundSwitch";
inline constexpr const char* vibrateSwitch = "VibrateSwitch";
inline constexpr const char* musicSwitch = "MusicSwitch";
inline constexpr const char* fbLogIn = "FacebookLoginButton";
inline constexpr const char* fbLogOut = "FacebookLogoutButton";
inline constexpr const char* appleLogIn = "AppleLoginButton";
inline constexpr const char* appleLogOut = "AppleLogoutButton";
inline constexpr const char* modeSwitch = "ModeSwitch";
inline constexpr const char* shopPlus = "DiamondsPlusButton";
inline constexpr const char* livesCounter = "LivesCounter";
inline constexpr const char* privacyPolicy = "PrivacyPolicyButton";
inline constexpr const char* terms = "TermsButton";
inline constexpr const char* requestData = "RequestDataButton";
inline constexpr const char* deleteData = "DeleteDataButton";
inline constexpr const char* hideData = "HideDataButton";
inline constexpr const char* consent = "ConsentButton";
inline constexpr const char* contactUs = "ContactUsButton";
inline constexpr const char* privacyTestCrash = "PrivacyTestCrashButton";
inline constexpr const char* privacyAdNetworks = "PrivacyAdNetworksButton";
inline constexpr const char* testScreens = "TestScreensButton";
}  // namespace homeNames

namespace lbNames {
inline constexpr const char* tabGlobal = "LeaderboardTabGlobal";
inline constexpr const char* tabFriends = "LeaderboardTabFriends";
inline constexpr const char* tabWeekly = "LeaderboardTabWeekly";
inline constexpr const char* tabMonthly = "LeaderboardTabMonthly";
inline constexpr const char* tabCountry = "LeaderboardTabCountry";
inline constexpr const char* country = "LeaderboardCountry";
inline constexpr const char* list = "LeaderboardList";
inline constexpr const char* ownRank = "LeaderboardOwnRank";
}  // namespace lbNames

}  // namespace q3d
