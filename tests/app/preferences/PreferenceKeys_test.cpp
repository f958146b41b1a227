/*
 * Checks what CreatePreferenceKeys writes into an emptied preference store on a first start and
 * what it leaves alone on later ones. The fixture installs a virtual clock, so stored dates can be
 * compared for equality with the current time.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/prefs.h"
#include "storage/PreferenceKeys.h"

namespace q3d {
namespace {

class PreferenceKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setClock(&clock);
        prefs().open("");
        prefs().deleteAll();
    }
    // The clock is a member of the fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    void TearDown() override { setClock(nullptr); }
    VirtualClock clock;
};

TEST_F(PreferenceKeysTest, FirstStartWritesTheFiveKeys) {
    ASSERT_TRUE(CreatePreferenceKeys());
    EXPECT_EQ(prefs().getString(PrefKeys::isAPNSRegistered), "no");
    EXPECT_EQ(prefs().getInt(PrefKeys::isReview, -1), 0);
    EXPECT_EQ(prefs().getInt(PrefKeys::HideMode), 100);
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::installDt, DateTime()), DateTime::now());
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::lastINTDt, DateTime()), DateTime::now());
    // A local time is stored as its binary form, a negative number.
    EXPECT_EQ(prefs().getString(PrefKeys::installDt).front(), '-');
}

TEST_F(PreferenceKeysTest, LaterStartsKeepEveryStoredValue) {
    ASSERT_TRUE(CreatePreferenceKeys());
    const DateTime installed = getDateTime(prefs(), PrefKeys::installDt, DateTime());
    prefs().setString(PrefKeys::isAPNSRegistered, "yes");
    prefs().setInt(PrefKeys::HideMode, -100);
    // An hour passes, so a date rewritten by the second call would differ from `installed`.
    clock.advance(3600);

    ASSERT_TRUE(CreatePreferenceKeys());
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::installDt, DateTime()), installed);
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::lastINTDt, DateTime()), installed);
    EXPECT_EQ(prefs().getString(PrefKeys::isAPNSRegistered), "yes");
    EXPECT_EQ(prefs().getInt(PrefKeys::HideMode), -100);
}

TEST_F(PreferenceKeysTest, HideModeIsWrittenOnlyWithANewInstallDate) {
    // Only the install date is present. HideMode stays absent instead of getting the 100 of a
    // first start.
    setDateTime(prefs(), PrefKeys::installDt, DateTime::now());
    ASSERT_TRUE(CreatePreferenceKeys());
    EXPECT_FALSE(prefs().hasKey(PrefKeys::HideMode));
}

}  // namespace
}  // namespace q3d
