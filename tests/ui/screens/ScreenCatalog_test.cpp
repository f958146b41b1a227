/*
 * Checks how JSON text becomes flags per screen type and lists of placed and template screens per
 * scene. parse takes the text and a label that starts its error lines, and it goes on past bad
 * entries instead of giving up. The last test reads the game's own content catalog and expects no
 * error lines from it.
 */
#include <gtest/gtest.h>

#include "ui/ScreenCatalog.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d {
namespace {

TEST(ScreenCatalog, ReadsFlagsAndTheScreensOfEachScene) {
    const ScreenCatalog c = ScreenCatalog::parse(R"({
        "screens": {"Loader": {"isSmallScreen": true, "animationOff": true}, "GDPRScreen": {"destroyIt": true}},
        "scenes": {"Main": {"placed": ["Loader"], "templates": ["GDPRScreen"]}}})",
                                                 "t");
    EXPECT_TRUE(c.flags(ScreenType::Loader).isSmallScreen);
    EXPECT_TRUE(c.flags(ScreenType::Loader).animationOff);
    // destroyIt is absent from the Loader entry, and an absent flag reads as false.
    EXPECT_FALSE(c.flags(ScreenType::Loader).destroyIt);
    EXPECT_TRUE(c.flags(ScreenType::GDPRScreen).destroyIt);
    EXPECT_EQ(c.scene("Main").placed, std::vector<ScreenType>{ScreenType::Loader});
    EXPECT_EQ(c.scene("Main").templates, std::vector<ScreenType>{ScreenType::GDPRScreen});
    EXPECT_TRUE(c.scene("Nowhere").placed.empty());
}

TEST(ScreenCatalog, UnknownNamesAndBrokenTextAreLoggedAndLeftOut) {
    test::ErrorLog errors;
    // Both "Nope" and the number 3 are dropped from the placed list, while the valid Loader before
    // them stays.
    const ScreenCatalog c = ScreenCatalog::parse(
        R"({"screens": {"Nope": {}}, "scenes": {"Main": {"placed": ["Loader", "Nope", 3]}}})", "t");
    EXPECT_EQ(c.scene("Main").placed, std::vector<ScreenType>{ScreenType::Loader});
    EXPECT_TRUE(errors.has("t: unknown screen Nope"));
    ScreenCatalog::parse("{not json", "broken");
    EXPECT_TRUE(errors.has("broken: not a JSON object"));
}

TEST(ScreenCatalog, TheGamesContentFileNamesOnlyKnownScreensForTheGamesScenes) {
    // Created before the catalog is read, so that errors logged during the reading are caught.
    test::ErrorLog errors;
    const ScreenCatalog c = test::contentCatalog();
    EXPECT_TRUE(errors.lines.empty());
    for (const char* scene : {"Splash", "Main", "NewGameMode", "Game"}) {
        EXPECT_FALSE(c.scene(scene).placed.empty()) << scene << " has a loader to show";
    }
    EXPECT_TRUE(c.flags(ScreenType::InfoDialog).isSmallScreen);
}

}  // namespace
}  // namespace q3d
