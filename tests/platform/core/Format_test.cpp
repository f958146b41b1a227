/*
 * Checks the number and text formatting helpers: rounding, minute and second texts, thousands
 * grouping and csFormat's numbered placeholders. The expected texts follow .NET conventions,
 * including True for a bool and doubled braces for literal ones.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

namespace q3d {
namespace {

TEST(FormatTest, RoundingSendsHalvesToTheEvenNeighbour) {
    // Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.5001 is no half
    // and gives 3.
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
                                            {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}};
    for (auto [in, out] : cases) EXPECT_EQ(roundToInt(in), out) << in;
}

TEST(FormatTest, ClockTextsPadAsTheScreensShowThem) {
    EXPECT_EQ(formatMinSec(5, 7), "5:07");
    EXPECT_EQ(formatMinSec(25, 0), "25:00");
    // Minutes aren't carried into hours, so two hours show as 120.
    EXPECT_EQ(formatMinSec(120, 59), "120:59");
    EXPECT_EQ(formatMinSecPadded(5, 7), "05:07");
    EXPECT_EQ(formatMinSecPadded(0, 0), "00:00");
    EXPECT_EQ(formatMinSecPadded(100, 5), "100:05");
}

TEST(FormatTest, CompositePatternsTable) {
    struct Case {
        std::string got;
        const char* want;
    };
    // Halves here go away from zero: 2.5 gives 03, where roundToInt gives 2. D3 counts digits
    // without the sign, so -7 becomes -007. A placeholder with a missing argument, an unknown
    // format or an unfit type stays in the text as written.
    const Case cases[] = {
        {csFormat("Next life in : {0}:{1:D2} mins", 4, 5), "Next life in : 4:05 mins"},
        {csFormat("{1:D2}-{0}", "a", 123), "123-a"},
        {csFormat("{0:D3}", -7), "-007"},
        {csFormat("{0:00}", -5), "-05"},
        {csFormat("{0:00}", 2.5), "03"},
        {csFormat("{0:0.0}", 2.25), "2.3"},
        {csFormat("{0:00.00}", 3.14159), "03.14"},
        {csFormat("{0:N0}", 1234567), "1,234,567"},
        {csFormat("{0:N0}", -1234), "-1,234"},
        {csFormat("{0:N2}", 1234.5), "1,234.50"},
        {csFormat("{0:N0}", 999), "999"},
        {csFormat("{0}", 1.5), "1.5"},
        {csFormat("{0}", 2.0), "2"},
        {csFormat("{0}/{0}", true), "True/True"},
        {csFormat("{{literal}} {0}", 1), "{literal} 1"},
        {csFormat("{2} {0:X9} {x}", 1), "{2} {0:X9} {x}"},
        {csFormat("{0:D2}", "text"), "{0:D2}"},
        {csFormat("open { end", 1), "open { end"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, GroupingHandlesSignsAndShortNumbers) {
    EXPECT_EQ(formatGrouped(0), "0");
    EXPECT_EQ(formatGrouped(1000), "1,000");
    EXPECT_EQ(formatGrouped(-100000), "-100,000");
    // This value can't be negated in 64 bits, so the sign can't be handled by flipping it first.
    EXPECT_EQ(formatGrouped(INT64_MIN), "-9,223,372,036,854,775,808");
}

}  // namespace
}  // namespace q3d
