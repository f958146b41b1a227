/*
 * Checks how typed player names are cleaned, measured and cut, with lengths counted in characters
 * and not in bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/PlayerName.h"

namespace q3d::test {
namespace {

TEST(PlayerNameTest, BlanksAreTrimmedAndInnerRunsBecomeOneSpace) {
    struct Case {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"abc" + std::string(300, ' ') + "x", "abc x"},
        {"  Ana  Lu \t Bo  ", "Ana Lu Bo"},
        {"\n\r\t ", ""},
        {"Zoë", "Zoë"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerName::normalized(c.typed), c.kept) << c.typed;
}

// In UTF-8 "Zoë" takes four bytes and "日本語" nine, yet both have length 3.
TEST(PlayerNameTest, EveryCharacterCountsOnceWhateverItsBytes) {
    EXPECT_EQ(PlayerName::length("a b"), 3u);
    EXPECT_EQ(PlayerName::length("Zoë"), 3u);
    EXPECT_EQ(PlayerName::length("日本語"), 3u);
    EXPECT_EQ(PlayerName::length(""), 0u);
}

// A cap of 2 keeps the first six bytes here; cutting after two bytes would split the first
// character.
TEST(PlayerNameTest, CappingKeepsWholeCharacters) {
    EXPECT_EQ(PlayerName::capped(std::string(30, 'a')), std::string(PlayerName::maxChars, 'a'));
    EXPECT_EQ(PlayerName::capped("日本語", 2), "日本");
    EXPECT_EQ(PlayerName::capped("short"), "short");
}

}  // namespace
}  // namespace q3d::test
