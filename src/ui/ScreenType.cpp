/*
 * Translates between screen types and their spelled names through one constant table, searched
 * from the front in both directions. The names serve as keys in the screen catalog and as object
 * names in ScreensManager, so an entry's text must equal its enumerator letter for letter, unusual
 * spellings included. A new screen needs its enumerator, a table entry and a larger array size.
 */
#include "ui/ScreenType.h"

#include <array>
#include <utility>

namespace q3d {
namespace {

using Entry = std::pair<ScreenType, std::string_view>;

// The enumerators are spelled bare only in here: in a unity batch a namespace-wide `using
// enum` would clash with the records of the same names (LeaderBoard).
constexpr std::array<Entry, 51> names() {
    using enum ScreenType;
    // The 51 entries cover the values 0 to 51 without 35. With one entry too many the code does
    // not compile, but with one too few the last slot is filled with value 0 and an empty name,
    // and screenTypeFromName("") would then answer Settings.
    return {{
        {Settings, "Settings"},
        {LeaderBoard, "LeaderBoard"},
        {GameOverScreen, "GameOverScreen"},
        {Loader, "Loader"},
        {InfoDialog, "InfoDialog"},
        {FBScreen, "FBScreen"},
        {Profile, "Profile"},
        {PublicPolicy, "PublicPolicy"},
        {ChoiceDialogSmallTwoBtns, "ChoiceDialogSmallTwoBtns"},
        {InputDialogSmall, "InputDialogSmall"},
        {ThemeEditor, "ThemeEditor"},
        {DeveloperScreen, "DeveloperScreen"},
        {ChoiceDialog, "ChoiceDialog"},
        {DeveloperInputDialog, "DeveloperInputDialog"},
        {ShopManager, "ShopManager"},
        {VideoAd, "VideoAd"},
        {GameOver8xScreen, "GameOver8xScreen"},
        {NewLifeScreen, "NewLifeScreen"},
        {DailyRewardManager, "DailyRewardManager"},
        {ChoiceDialogSmallSingleBtn, "ChoiceDialogSmallSingleBtn"},
        {InfoDialogSmall, "InfoDialogSmall"},
        {AdBreakScreen, "AdBreakScreen"},
        {AdsPopup, "AdsPopup"},
        {ChoiceDialogVariHeight, "ChoiceDialogVariHeight"},
        {GDPRScreen, "GDPRScreen"},
        {NextGoalScreen, "NextGoalScreen"},
        {TileEliminationScreen, "TileEliminationScreen"},
        {DeveloperOptionScreen, "DeveloperOptionScreen"},
        {DeveloperSoundScreen, "DeveloperSoundScreen"},
        {DeveloperVibrationScreen, "DeveloperVibrationScreen"},
        {MiniMilestoneScreen, "MiniMilestoneScreen"},
        {DiamondsColletionScreen, "DiamondsColletionScreen"},
        {BlockSelectionScreen, "BlockSelectionScreen"},
        {GameShareDialog, "GameShareDialog"},
        {PowerUpDestroyDialog, "PowerUpDestroyDialog"},
        {ThemeSelector, "ThemeSelector"},
        {BackgroundSelectorScreen, "BackgroundSelectorScreen"},
        {HelpScreen, "HelpScreen"},
        {PlayHelpScreen, "PlayHelpScreen"},
        {PowerupsHelpScreen, "PowerupsHelpScreen"},
        {ScoringHelpScreen, "ScoringHelpScreen"},
        {DailyGiftScreen, "DailyGiftScreen"},
        {DevDialogsTestScreen, "DevDialogsTestScreen"},
        {MutiMergeInfoScreen, "MutiMergeInfoScreen"},
        {PauseScreen, "PauseScreen"},
        {NewMileStoneAchievedScreen, "NewMileStoneAchievedScreen"},
        {DiamondsAnimScreen, "DiamondsAnimScreen"},
        {NewBlockUnlockScreen, "NewBlockUnlockScreen"},
        {NameChangeScreen, "NameChangeScreen"},
        {FortuneWheelScreen, "FortuneWheelScreen"},
        {DailyQuestScreen, "DailyQuestScreen"},
    }};
}
constexpr std::array<Entry, 51> kNames = names();

}  // namespace

// The view points into a string literal, so it stays valid for the whole run. An empty result is
// how ScreensManager recognises a number that is no screen, such as 35.
std::string_view screenTypeName(ScreenType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return {};
}

// The match is exact and case-sensitive: "Loader" is found, "loader" gives nullopt.
std::optional<ScreenType> screenTypeFromName(std::string_view name) {
    for (const auto& [value, entryName] : kNames) {
        if (entryName == name) return value;
    }
    return std::nullopt;
}

}  // namespace q3d
