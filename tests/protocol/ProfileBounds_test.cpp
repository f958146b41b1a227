/*
 * Checks the range test for profiles, which returns an empty string for a profile that fits and
 * otherwise a message that begins with the offending field. Each case starts from a valid guest
 * profile and changes what it is about, so a refusal can be traced to that change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/ProfileBounds.h"

namespace q3d::test {
namespace {

UserProfile goodProfile() {
    UserProfile p;
    p.populateDefaultValues("android", 100, "device-1");
    return p;
}

// These values sit on the limits themselves: with a limit of 101, level 101 fits and 102 is
// refused in the next test.
TEST(ProfileBoundsTest, ANewGuestAndTheEdgesOfEveryRangeFit) {
    EXPECT_EQ(profileBoundsError(goodProfile()), "");
    UserProfile p = goodProfile();
    p.curLevel = 101;
    p.lives = 0;
    p.stars = ProfileBounds::maxCount;
    p.hideMe = -100;
    p.adConsent = 100;
    p.firstName = std::string(25, 'x');
    EXPECT_EQ(profileBoundsError(p, 101), "");
}

TEST(ProfileBoundsTest, AHostileValueNamesItsField) {
    struct Case {
        const char* field;
        std::function<void(UserProfile&)> spoil;
    } cases[] = {
        {"curLevel", [](UserProfile& p) { p.curLevel = 0; }},
        {"curLevel", [](UserProfile& p) { p.curLevel = -3; }},
        {"curLevel", [](UserProfile& p) { p.curLevel = 102; }},
        {"lives", [](UserProfile& p) { p.lives = -1; }},
        {"lives", [](UserProfile& p) { p.lives = 6; }},
        {"stars", [](UserProfile& p) { p.stars = -1; }},
        {"currency", [](UserProfile& p) { p.currency = 2147483647; }},
        {"hints", [](UserProfile& p) { p.hints = -5; }},
        {"ints", [](UserProfile& p) { p.ints = -1; }},
        {"adConsent", [](UserProfile& p) { p.adConsent = 1000; }},
        {"drId", [](UserProfile& p) { p.drId = -1; }},
        {"firstName", [](UserProfile& p) { p.firstName = std::string(26, 'x'); }},
        {"firstName", [](UserProfile& p) { p.firstName = "a" + std::string(200, '\x80'); }},
        {"country", [](UserProfile& p) { p.country = std::string(257, 'c'); }},
        {"pushDeviceToken", [](UserProfile& p) { p.pushDeviceToken = std::string(4097, 't'); }},
    };
    // A fresh profile for each case keeps one spoiled field from hiding the next. Searching
    // backwards from position 0 can match only at the start, so a result of 0 means the message
    // begins with the field's name.
    for (const Case& c : cases) {
        UserProfile p = goodProfile();
        c.spoil(p);
        const std::string why = profileBoundsError(p, 101);
        EXPECT_EQ(why.rfind(c.field, 0), 0u) << c.field << ": " << why;
    }
}

// Leaving out the second argument falls back to maxLevel, which is itself still allowed.
TEST(ProfileBoundsTest, WithoutAGameLimitTheWireCapHolds) {
    UserProfile p = goodProfile();
    p.curLevel = ProfileBounds::maxLevel;
    EXPECT_EQ(profileBoundsError(p), "");
    p.curLevel = ProfileBounds::maxLevel + 1;
    EXPECT_NE(profileBoundsError(p), "");
}

}  // namespace
}  // namespace q3d::test
