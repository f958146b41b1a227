#pragma once
// Identifiers of the game's screens. The numbering is shared with saved data and the
// backend's push payloads, so values never move; 35 was retired and stays unused.
#include <optional>
#include <string>
#include <string_view>

namespace q3d {

enum class ScreenType {
    Settings = 0,
    LeaderBoard = 1,
    GameOverScreen = 2,
    Loader = 3,
    InfoDialog = 4,
    FBScreen = 5,
    Profile = 6,
    PublicPolicy = 7,
    ChoiceDialogSmallTwoBtns = 8,
    InputDialogSmall = 9,
    ThemeEditor = 10,
    DeveloperScreen = 11,
    ChoiceDialog = 12,
    DeveloperInputDialog = 13,
    ShopManager = 14,
    VideoAd = 15,
    GameOver8xScreen = 16,
    NewLifeScreen = 17,
    DailyRewardManager = 18,
    ChoiceDialogSmallSingleBtn = 19,
    InfoDialogSmall = 20,
    AdBreakScreen = 21,
    AdsPopup = 22,
    ChoiceDialogVariHeight = 23,
    GDPRScreen = 24,
    NextGoalScreen = 25,
    TileEliminationScreen = 26,
    DeveloperOptionScreen = 27,
    DeveloperSoundScreen = 28,
    DeveloperVibrationScreen = 29,
    MiniMilestoneScreen = 30,
    DiamondsColletionScreen = 31,
    BlockSelectionScreen = 32,
    GameShareDialog = 33,
    PowerUpDestroyDialog = 34,
    ThemeSelector = 36,
    BackgroundSelectorScreen = 37,
    HelpScreen = 38,
    PlayHelpScreen = 39,
    PowerupsHelpScreen = 40,
    ScoringHelpScreen = 41,
    DailyGiftScreen = 42,
    DevDialogsTestScreen = 43,
    MutiMergeInfoScreen = 44,
    PauseScreen = 45,
    NewMileStoneAchievedScreen = 46,
    DiamondsAnimScreen = 47,
    NewBlockUnlockScreen = 48,
    NameChangeScreen = 49,
    FortuneWheelScreen = 50,
    DailyQuestScreen = 51,
};

// The enumerator's own name ("Loader" for ScreenType::Loader); "" for a value outside the list.
std::string_view screenTypeName(ScreenType type);
// The value whose enumerator name this is.
std::optional<ScreenType> screenTypeFromName(std::string_view name);

}  // namespace q3d
