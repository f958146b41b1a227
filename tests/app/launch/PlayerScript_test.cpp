/*
 * Checks a text format that drives the game by timed steps: parsePlayerScript turns text into a
 * list of steps or one error, and readPlayerScript does the same from a file. Steps are returned
 * only when the error is empty, and an error found in a line opens with that line's number. The
 * limits passed in give the window that positions are held to and say whether screenshots are
 * possible; {} stands for a 540x960 window that draws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/PlayerScript.h"
#include "support/TestAssets.h"

namespace q3d {
namespace {

using Kind = ScriptStep::Kind;

TEST(PlayerScriptTest, ReadsEveryStepSkippingCommentsAndBlankLines) {
    const PlayerScript s = parsePlayerScript(
        "# home, then level 1\n"
        "at 2.0 tap 270 900\n"
        "\n"
        "  at 3.5   drag 100 400 300 800 0.4\n"
        "at 4 key back\n"
        "at 5 screenshot home.png\n"
        "at 6 expect-scene Main\n"
        "at 9 quit\n",
        {});
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.steps.size(), 6u);
    const ScriptStep& tap = s.steps[0];
    EXPECT_EQ(tap.kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(tap.at, 2.0);
    EXPECT_EQ(tap.from, glm::vec2(270, 900));
    EXPECT_EQ(tap.line, 2);
    const ScriptStep& drag = s.steps[1];
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.from, glm::vec2(100, 400));
    EXPECT_EQ(drag.to, glm::vec2(300, 800));
    EXPECT_DOUBLE_EQ(drag.duration, 0.4);
    EXPECT_EQ(drag.line, 4);
    // The step's text is joined again with single spaces, so the indent and the run of spaces
    // before drag are gone.
    EXPECT_EQ(drag.text, "at 3.5 drag 100 400 300 800 0.4");
    EXPECT_EQ(s.steps[2].kind, Kind::Back);
    EXPECT_EQ(s.steps[3].kind, Kind::Screenshot);
    EXPECT_EQ(s.steps[3].argument, "home.png");
    EXPECT_EQ(s.steps[4].kind, Kind::ExpectScene);
    EXPECT_EQ(s.steps[4].argument, "Main");
    EXPECT_EQ(s.steps[5].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(s.steps[5].at, 9.0);
}

TEST(PlayerScriptTest, NamesTheFirstLineThatCannotBePlayed) {
    const ScriptLimits headless{540, 960, false};
    const struct Case {
        const char* text;
        ScriptLimits limits;
        const char* error;
    } cases[] = {
        {"at 1 jump 3 4", {}, "line 1: unknown step \"jump\""},
        {"at 1 tap 270", {}, "line 1: expected \"at T tap X Y\""},
        {"at 1 drag 1 2 3 4", {}, "line 1: expected \"at T drag X1 Y1 X2 Y2 DUR\""},
        {"at 1 quit now", {}, "line 1: expected \"at T quit\""},
        {"at 1 tap 2x 3", {}, "line 1: \"2x\" is not a number"},
        {"at 1 tap -1 3", {}, "line 1: \"-1\" is not a number"},
        {"at soon tap 1 2", {}, "line 1: \"soon\" is not a number of seconds"},
        {"at inf quit", {}, "line 1: \"inf\" is not a number of seconds"},
        {"tap 1 2", {}, "line 1: expected \"at T STEP ...\""},
        {"at 2", {}, "line 1: expected \"at T STEP ...\""},
        {"at 1 tap 541 10", {}, "line 1: a position is outside the 540x960 window"},
        {"at 1 drag 1 1 10 961 1", {}, "line 1: a position is outside the 540x960 window"},
        {"at 1 tap 10 700", {800, 600, true}, "line 1: a position is outside the 800x600 window"},
        {"at 1 key home", {}, "line 1: the only key is \"back\""},
        {"at 1 screenshot a.png", headless, "line 1: a headless run draws nothing"},
        {"at 2 tap 1 1\nat 1 tap 1 1", {}, "line 2: the time goes back"},
        {"at 1 quit\n# done\nat 1 tap 1 1", {}, "line 3: nothing runs after quit"},
        {"at 1 type", {}, "line 1: expected \"at T type TEXT\""},
        {"at 1 type ", {}, "line 1: expected \"at T type TEXT\""},
        {"", {}, "the script has no steps"},
        {"# only a comment\n\n", {}, "the script has no steps"},
    };
    for (const Case& c : cases) {
        const PlayerScript s = parsePlayerScript(c.text, c.limits);
        // rfind from position 0 can match only at the very start, so this is a prefix test: the
        // message has to open with the expected text and may go on after it.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " -> " << s.error;
        EXPECT_TRUE(s.steps.empty()) << c.text;
    }
}

TEST(PlayerScriptTest, TypesTheRestOfTheLineWithItsSpaces) {
    // One separator after type is taken off and the rest is kept as it is: two spaces before Ada
    // leave one in the argument, trailing spaces stay, and # starts no comment here. Only the
    // carriage return at the end is dropped.
    const struct Case {
        const char* line;
        const char* typed;
    } cases[] = {
        {"at 1 type Ada", "Ada"},
        {"at 1 type  Ada  Lovelace ", " Ada  Lovelace "},
        {"  at 1\ttype\tx # not a comment", "x # not a comment"},
        {"at 1 type Zoë\r", "Zoë"},
    };
    for (const Case& c : cases) {
        const PlayerScript s = parsePlayerScript(c.line, {});
        ASSERT_TRUE(s.error.empty()) << c.line << " -> " << s.error;
        ASSERT_EQ(s.steps.size(), 1u);
        EXPECT_EQ(s.steps[0].kind, Kind::Type);
        EXPECT_EQ(s.steps[0].argument, c.typed) << c.line;
    }
    // A type step keeps its double space in the text as well, unlike the drag above.
    EXPECT_EQ(parsePlayerScript("at 2 type a  b", {}).steps[0].text, "at 2 type a  b");
}

TEST(PlayerScriptTest, AllowsTheWindowsEdgeAndStepsAtTheSameTime) {
    // The limits are inclusive: 540 and 960 pass here, while 541 and 961 are refused above. Equal
    // times pass too, as only a smaller time goes back.
    const PlayerScript s = parsePlayerScript("at 1 tap 540 960\nat 1 expect-scene Main\nat 1 quit", {});
    EXPECT_TRUE(s.error.empty()) << s.error;
    EXPECT_EQ(s.steps.size(), 3u);
}

TEST(PlayerScriptTest, ReadsAFileAndSaysWhenThereIsNone) {
    const auto file = test::suiteRoot() / "q3d_player_script_test.script";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << "at 1 quit\n";
    const PlayerScript s = readPlayerScript(file, {});
    EXPECT_TRUE(s.error.empty()) << s.error;
    EXPECT_EQ(s.steps.size(), 1u);
    std::filesystem::remove(file);
    EXPECT_EQ(readPlayerScript(file, {}).error, "cannot be read");
    // The path exists this time but is a directory, and it has to give the same error as an absent
    // file.
    EXPECT_EQ(readPlayerScript(file.parent_path(), {}).error, "cannot be read");
}

}  // namespace
}  // namespace q3d
