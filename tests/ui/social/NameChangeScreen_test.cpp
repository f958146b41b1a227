/*
 * Checks the nickname dialog from typing to storage: which names it takes, what it shows for a
 * refused one, and what a failed upload does to the saved name. A test opens the dialog with a
 * data record, types through the input field so that its length limit applies, and presses a
 * button. The outcome is read in two places, the player state in memory and the row in the
 * database, which have to agree. Upload results arrive later, so tests that depend on them pump
 * the application first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "ui/InfoDialog.h"
#include "ui/NameChangeScreen.h"
#include "ui/social/SocialFixture.h"

namespace q3d {
namespace {

// The placeholder is also listed as an invalid value, so the hint itself cannot be saved as a
// name. Designated initializers must follow the order in which the fields are declared.
NameChangeScreenData nicknamePrompt(std::string initial = "") {
    return NameChangeScreenData{.placeHolder = "Enter Nickname",
                                .minCharLimit = 3,
                                .maxCharLimit = 25,
                                .invalidVals = {"Enter Nickname"},
                                .onSave = {},
                                .inputFieldText = std::move(initial)};
}

class NameChangeTest : public test::SocialFixture {
  protected:
    NameChangeScreen& dialog() { return screenOf<NameChangeScreen>(ScreenType::NameChangeScreen); }
    void open(const NameChangeScreenData& data = nicknamePrompt()) {
        ScreensManager::instance()->pushScreen(ScreenType::NameChangeScreen, data);
    }
    // Clears the field and then inserts, since the tests rely on insert cutting the text at the
    // character limit.
    void type(const std::string& text) {
        dialog().inputField->setText("");
        dialog().inputField->insert(text);
    }
    // Reads the database row and not the player state, so a name changed in memory alone would be
    // noticed.
    std::string storedName() { return DatabaseManager::instance().GetUserProfile().row->firstName; }
};

struct NameCase {
    const char* label;
    std::string typed;
    const char* kept;   // the name stored
    const char* error;  // "" when the name is taken
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class NameRuleTest : public NameChangeTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameRuleTest, TheNameIsTakenOrRefusedWithTheRuleItBreaks) {
    test::BackendDouble& backend = startBackend();
    bootScreens();
    const std::string before = playerState().userProfile.firstName;
    open();
    type(GetParam().typed);
    dialog().onBtnOkClick();
    const std::string error = GetParam().error;
    // An empty error marks a name that is taken: the dialog closes and the name is stored before
    // the upload has been waited for. Otherwise the dialog stays open with the rule's message and
    // the stored name is untouched.
    if (error.empty()) {
        const std::string kept = GetParam().kept;
        EXPECT_FALSE(ScreensManager::instance()->isOnStack(ScreenType::NameChangeScreen));
        EXPECT_EQ(playerState().userProfile.firstName, kept);
        EXPECT_EQ(storedName(), kept);
        ASSERT_TRUE(pumpUntil([&] { return !backend.requestsFor("SaveUserProfile").empty(); }));
        const auto upload = backend.requestsFor("SaveUserProfile").back();
        EXPECT_EQ(parseJson(*upload.field("data"))->at("firstName"), kept) << "uploaded at once";
        return;
    }
    EXPECT_TRUE(ScreensManager::instance()->isOnStack(ScreenType::NameChangeScreen));
    EXPECT_EQ(dialog().errorText->text, error);
    EXPECT_EQ(storedName(), before);
    // Samples the wiggle midway, when the box is more than 10 units left of its place; half a
    // second later it is back at 0.
    advance(0.05);
    EXPECT_LT(dialog().dialogBox->localPosition().x, -10.0f) << "the box wiggles";
    advance(0.5);
    EXPECT_FLOAT_EQ(dialog().dialogBox->localPosition().x, 0.0f) << "and springs back";
}

// Lengths count characters after trimming, not bytes: "  ab  " is six characters typed but two
// kept, and two accented letters of two bytes each are still too short. The cap acts earlier,
// while typing: of "abc", 300 spaces and "x" the field holds "abc" and 22 spaces, which trim to
// "abc". "Enter Nickname" has 14 characters and passes both limits, so its refusal comes from the
// invalid values. The labels become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRuleTest,
    ::testing::Values(NameCase{"TwoLettersPaddedWithSpaces", "  ab  ", "", "Minimum 3 characters"},
                      NameCase{"ThreeLettersWithSpaces", "a b c", "a b c", ""},
                      NameCase{"InnerRunsOfSpacesBecomeOne", "  Ana   Lu \t Bo ", "Ana Lu Bo", ""},
                      // The field stops at 25 characters: what is left of the padding is trimmed.
                      NameCase{"PaddedFarPastTheCap", "abc" + std::string(300, ' ') + "x", "abc", ""},
                      NameCase{"TwoLettersOfFourBytes", "\xC3\xA9\xC3\xA9", "", "Minimum 3 characters"},
                      NameCase{"ThreeLettersOfFourBytes", "Zo\xC3\xAB", "Zo\xC3\xAB", ""},
                      NameCase{"TwentySixLettersStopAtTwentyFive", "abcdefghijklmnopqrstuvwxyz",
                               "abcdefghijklmnopqrstuvwxy", ""},
                      NameCase{"ThePlaceholder", "Enter Nickname", "", "This value is invalid"}),
    [](const ::testing::TestParamInfo<NameCase>& testCase) { return std::string(testCase.param.label); });

TEST_F(NameChangeTest, ACallersLimitIsKeptUnderTheRuleAndNeverAboveIt) {
    bootScreens();
    NameChangeScreenData data = nicknamePrompt();
    data.maxCharLimit = 8;
    open(data);
    type("abcd efghij");
    // The space counts towards the limit: "abcd", a space and "efg" make 8.
    EXPECT_EQ(dialog().inputField->text(), "abcd efg") << "the field stops at the caller's limit";
    dialog().onBtnOkClick();
    EXPECT_EQ(storedName(), "abcd efg");
    // A limit above the rule's 25 is cut down to it, in the dialog and in the field alike.
    data.maxCharLimit = 300;
    open(data);
    EXPECT_EQ(dialog().maxChlimit, 25);
    EXPECT_EQ(dialog().inputField->characterLimit, 25);
}

TEST_F(NameChangeTest, ANameTheBackendRefusesIsToldAndTheOldNameKept) {
    test::BackendDouble& backend = startBackend();
    // The reply has to be scripted before OK is pressed, as that press sends the upload.
    backend.scriptEnvelope("SaveUserProfile", "null", -100);
    bootScreens();
    const std::string before = playerState().userProfile.firstName;
    open();
    type("Quill");
    dialog().onBtnOkClick();
    ASSERT_TRUE(pumpUntil([] { return ScreensManager::instance()->isOnStack(ScreenType::InfoDialog); }));
    EXPECT_EQ(screenOf<InfoDialog>(ScreenType::InfoDialog).infoText->text,
              "This name was refused. Please choose another one.");
    // The name is saved before the backend answers, so a refusal has to put the old one back in
    // memory and in the database.
    EXPECT_EQ(playerState().userProfile.firstName, before);
    EXPECT_EQ(storedName(), before);
}

TEST_F(NameChangeTest, ANameThatCouldNotBeSentIsKeptForTheNextUpload) {
    bootScreens();  // no backend: every call fails as offline
    open();
    type("Quill");
    dialog().onBtnOkClick();
    // Lets the failed call come back. Unlike a refusal, it opens no dialog and leaves the new name
    // in place.
    advance(0.5);
    EXPECT_FALSE(ScreensManager::instance()->isOnStack(ScreenType::InfoDialog));
    EXPECT_EQ(storedName(), "Quill");
}

TEST_F(NameChangeTest, TypingAfterARefusalClearsTheError) {
    bootScreens();
    open();
    type("ab");
    dialog().onBtnOkClick();
    ASSERT_FALSE(dialog().errorText->text.empty());
    // The message goes as soon as the text changes, without another press of OK.
    dialog().inputField->insert("c");
    EXPECT_EQ(dialog().errorText->text, "");
}

TEST_F(NameChangeTest, CancelAndBackCloseWithoutSavingAndLeaveAnEmptyFieldForTheNextOpening) {
    bootScreens();
    const std::string before = playerState().userProfile.firstName;
    open(nicknamePrompt("Bob"));
    EXPECT_EQ(dialog().inputField->text(), "Bob");
    EXPECT_EQ(dialog().placeHolderText->text, "Enter Nickname");
    dialog().onBtnCancelClick();
    EXPECT_FALSE(ScreensManager::instance()->isOnStack(ScreenType::NameChangeScreen));
    // This record brings an empty initial text, so a leftover "Bob" would show up here.
    open();
    EXPECT_EQ(dialog().inputField->text(), "") << "the clean-up emptied it";
    type("x");
    // One letter is below the minimum, so OK is refused and the dialog stays open for the back
    // button to close.
    dialog().onBtnOkClick();
    dialog().OnBtnBack();
    EXPECT_FALSE(ScreensManager::instance()->isOnStack(ScreenType::NameChangeScreen));
    EXPECT_EQ(playerState().userProfile.firstName, before);
    EXPECT_EQ(storedName(), before);
}

TEST_F(NameChangeTest, ASavedNameDoesNotCallTheSaveCallback) {
    bootScreens();
    int saved = 0;
    NameChangeScreenData data = nicknamePrompt();
    data.onSave = [&](const std::string&) { ++saved; };
    open(data);
    type("Alice");
    dialog().onBtnOkClick();
    EXPECT_EQ(playerState().userProfile.firstName, "Alice");
    // The count stays at 0 although the name was taken, so a caller does not learn of the save
    // through onSave.
    EXPECT_EQ(saved, 0);
}

struct FitCase {
    int width;
    int height;
    float scale;
};

class NameChangeFitTest : public NameChangeTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(NameChangeFitTest, TheDialogGrowsOpenToItsFittedScale) {
    // The size is passed at boot because it has to be set before the scene is loaded.
    bootScreens(GetParam().width, GetParam().height);
    open();
    EXPECT_LT(dialog().dialog->localScale().x, 0.2f) << "it starts from nothing";
    advance(0.5);
    EXPECT_NEAR(dialog().dialog->localScale().x, GetParam().scale, 0.01f);
    EXPECT_FLOAT_EQ(dialog().gameObject().localPosition().x, 0.0f);
}

// The expected scale is 16:9 over the screen's ratio: 1.7778 / (2340 / 1080) = 0.8205, and exactly
// 1 for 1080x1920.
INSTANTIATE_TEST_SUITE_P(Screens, NameChangeFitTest,
                         ::testing::Values(FitCase{1080, 2340, 0.8205f}, FitCase{1080, 1920, 1.0f}),
                         [](const ::testing::TestParamInfo<FitCase>& testCase) {
                             return std::to_string(testCase.param.width) + "x" +
                                    std::to_string(testCase.param.height);
                         });

TEST_F(NameChangeTest, AnotherRecordIsRefusedAndLogged) {
    bootScreens();
    ScreensManager::instance()->pushScreen(ScreenType::NameChangeScreen, std::string("not a record"));
    EXPECT_TRUE(logged("The passed object is not of expected type"));
}

}  // namespace
}  // namespace q3d
