/*
 * Checks calendar fields, text forms, arithmetic and the 64-bit binary form of DateTime, and how
 * date values are kept in a PreferenceStore. Values are counted in ticks of 100 ns from
 * 0001-01-01. The fixture installs a virtual clock, so both the current time and the local zone
 * are fixed by the test. The zone matters for values of kind Local, whose binary form holds UTC,
 * while Unspecified ones pass through unchanged.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include "platform/prefs.h"

namespace q3d {
namespace {

struct DateTimeTest : ::testing::Test {
    VirtualClock vclock{DateTime(2024, 3, 10, 12, 0, 0).ticks()};
    // Declared after vclock so that it is destroyed first: the earlier process clock is back
    // before the virtual one goes away.
    ScopedClock installed{vclock};
};

TEST_F(DateTimeTest, FieldsComeBackFromTicksIncludingLeapDaysAndCenturyRules) {
    struct Case {
        int y, mo, d, h, mi, s;
        DayOfWeek dow;
        int doy;
    };
    // The rows cover the century rules: 2000 divides by 400 and is a leap year, 1900 is not. So 29
    // February 2000 is day 31 + 29 = 60, and 1 March 1900 is also day 31 + 28 + 1 = 60.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, DayOfWeek::Monday, 1},           {1970, 1, 1, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 23, 59, 59, DayOfWeek::Tuesday, 60},  {2001, 1, 1, 0, 0, 0, DayOfWeek::Monday, 1},
        {2024, 12, 31, 13, 5, 9, DayOfWeek::Tuesday, 366},  {1900, 3, 1, 0, 0, 0, DayOfWeek::Thursday, 60},
        {9999, 12, 31, 23, 59, 59, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.toString());
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.dayOfWeek(), c.dow);
        EXPECT_EQ(t.dayOfYear(), c.doy);
    }
}

TEST_F(DateTimeTest, TicksMatchTheCommonEpochs) {
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 1, 1).ticks(), VirtualClock::DefaultStartTicks);
    // The last second of 9999 starts TicksPerSecond - 1 ticks before the largest value, so
    // MaxTicks is the last tick of that year.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).ticks() + TicksPerSecond - 1, DateTime::MaxTicks);
}

TEST_F(DateTimeTest, OutOfRangeFieldsGiveTheMinimumValue) {
    // Bad fields don't throw. They give tick 0, which is also the valid date 0001-01-01 00:00:00,
    // so a caller can't tell the two apart by the value.
    EXPECT_EQ(DateTime(2023, 2, 29).ticks(), 0);
    EXPECT_EQ(DateTime(2024, 13, 1).ticks(), 0);
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0).ticks(), 0);
}

TEST_F(DateTimeTest, NeverIsTheFirstOf2001) {
    EXPECT_EQ(DateTime::never().toString(), NeverDateTimeText);
    EXPECT_EQ(DateTime::never(), DateTime(2001, 1, 1));
}

TEST_F(DateTimeTest, ParseAcceptsTheTextFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        const char* expect;  // nullptr: rejected
    };
    // Accepted variations are outer spaces, a T separator, single-digit fields, a missing time or
    // missing seconds, and a fraction, which is dropped. A zone suffix, slashes, a two-digit year
    // and fields out of range are refused.
    const Case cases[] = {
        {"2024-05-06 07:08:09", "2024-05-06 07:08:09"},
        {"  2024-05-06 07:08:09 ", "2024-05-06 07:08:09"},
        {"2024-05-06T07:08:09", "2024-05-06 07:08:09"},
        {"2024-5-6 7:08:09", "2024-05-06 07:08:09"},
        {"2024-05-06 07:08:09.123", "2024-05-06 07:08:09"},
        {"2024-05-06 07:08", "2024-05-06 07:08:00"},
        {"2024-05-06", "2024-05-06 00:00:00"},
        {"0001-01-01 00:00:00", "0001-01-01 00:00:00"},
        {"", nullptr},
        {"2024-02-30 00:00:00", nullptr},
        {"2024-05-06 24:00:00", nullptr},
        {"2024-05-06 07:60:00", nullptr},
        {"2024-05-06 07:08:09Z", nullptr},
        {"24-05-06 07:08:09", nullptr},
        {"2024/05/06 07:08:09", nullptr},
        {"yesterday", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DateTime::parse(c.text);
        if (!c.expect) {
            EXPECT_FALSE(t.has_value());
            continue;
        }
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->toString(), c.expect);
        // The text carries no zone, so none is assumed.
        EXPECT_EQ(t->kind(), DateTimeKind::Unspecified);
    }
}

TEST_F(DateTimeTest, TimeOfDayParsesAndFormatsHoursMinutesSeconds) {
    auto t = DateTime::parseTimeOfDay("09:05:30");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->totalSeconds(), 9 * 3600 + 5 * 60 + 30);
    EXPECT_FALSE(DateTime::parseTimeOfDay("9h05"));
    // A full date and time is refused too; the text has to be the time alone.
    EXPECT_FALSE(DateTime::parseTimeOfDay("2024-01-01 09:05:30"));
    EXPECT_EQ(DateTime(2024, 1, 1, 21, 4, 5).toTimeString(), "21:04:05");
}

TEST_F(DateTimeTest, ArithmeticCrossesMonthAndYearBoundaries) {
    DateTime t(2024, 3, 1, 0, 0, 30);
    // 29 days back from 1 March is 1 February in a leap year, and the 30th lands on 31 January.
    EXPECT_EQ(t.addDays(-30).toString(), "2024-01-31 00:00:30");
    EXPECT_EQ(t.addSeconds(-31).toString(), "2024-02-29 23:59:59");
    // March to December have 306 days, so this ends on 1 January.
    EXPECT_EQ(t.addHours(24 * 306).toString(), "2025-01-01 00:00:30");
    EXPECT_EQ(t.addMinutes(1.5).toString(), "2024-03-01 00:02:00");
    TimeSpan d = DateTime(2024, 1, 2, 6) - DateTime(2024, 1, 1);
    EXPECT_DOUBLE_EQ(d.totalSeconds(), 30 * 3600.0);
    EXPECT_DOUBLE_EQ(d.totalMinutes(), 30 * 60.0);
    EXPECT_DOUBLE_EQ(d.totalHours(), 30.0);
    EXPECT_DOUBLE_EQ(d.totalDays(), 1.25);
    // The total functions give the whole span in one unit, whereas days() and hours() split it: 30
    // hours are 1 day and 6 hours.
    EXPECT_EQ(d.days(), 1);
    EXPECT_EQ(d.hours(), 6);
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 1));
    EXPECT_EQ((DateTime(2024, 1, 1) - DateTime(2024, 1, 2)).totalSeconds(), -86400.0);
}

TEST_F(DateTimeTest, NowIsTheVirtualClockInTheLocalZone) {
    vclock.setUtcOffsetMinutes(120);
    EXPECT_EQ(DateTime::utcNow().toString(), "2024-03-10 12:00:00");
    EXPECT_EQ(DateTime::now().toString(), "2024-03-10 14:00:00");
    EXPECT_EQ(DateTime::now().kind(), DateTimeKind::Local);
    vclock.advance(90);
    EXPECT_EQ(DateTime::now().toString(), "2024-03-10 14:01:30");
}

TEST_F(DateTimeTest, BinaryFormsMatchThePlatformEncoding) {
    // Unspecified: the plain ticks. Local: UTC ticks with the top bit set.
    EXPECT_EQ(DateTime(2024, 1, 1).toBinary(), 638396640000000000);
    vclock.setUtcOffsetMinutes(60);
    DateTime local = DateTime(2024, 1, 1, 1, 0, 0, DateTimeKind::Local);
    // 01:00 at UTC+1 is midnight UTC, or 638396640000000000 ticks. With the top bit set, the
    // signed value is that minus 2^63, which is this number.
    EXPECT_EQ(std::to_string(local.toBinary()), "-8584975396854775808");
    EXPECT_EQ(DateTime::fromBinary(local.toBinary())->toString(), "2024-01-01 01:00:00");
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    auto back = DateTime::fromBinary(utc.toBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind(), DateTimeKind::Utc);
    EXPECT_EQ(*back, utc);
}

TEST_F(DateTimeTest, LocalTimeReadAfterAZoneChangeIsTheSameInstantInTheNewZone) {
    vclock.setTimeZone("Europe/Berlin");  // UTC+1 in March before DST
    DateTime written = DateTime::now();
    EXPECT_EQ(written.toString(), "2024-03-10 13:00:00");
    const std::int64_t binary = written.toBinary();
    // The top bit marks a Local value, so its signed form is negative.
    EXPECT_LT(binary, 0);

    vclock.setTimeZone("America/New_York");  // UTC-4 (DST began that morning)
    auto read = DateTime::fromBinary(binary);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind(), DateTimeKind::Local);
    EXPECT_EQ(read->toString(), "2024-03-10 08:00:00");
    // The binary form holds the UTC instant, so the same number comes out although the displayed
    // hour moved from 13 to 8.
    EXPECT_EQ(read->toBinary(), binary);
    EXPECT_EQ(read->toUniversalTime().toString(), "2024-03-10 12:00:00");
}

TEST_F(DateTimeTest, ServerTimeWithoutZoneStaysTenOClockWhateverTheZone) {
    PreferenceStore store;
    vclock.setUtcOffsetMinutes(330);
    setDateTime(store, "ServerDateTime", *DateTime::parse("2024-06-01 10:00:00"));
    // Stored as decimal text. An Unspecified value is its plain ticks, hence positive, and no
    // offset is applied on writing or reading; that keeps 10:00 in each zone below.
    EXPECT_GT(std::stoll(store.getString("ServerDateTime")), 0);
    for (int offset : {-600, 0, 60, 840}) {
        vclock.setUtcOffsetMinutes(offset);
        DateTime read = getDateTime(store, "ServerDateTime", DateTime::never());
        EXPECT_EQ(read.toString(), "2024-06-01 10:00:00") << offset;
        EXPECT_EQ(read.kind(), DateTimeKind::Unspecified);
    }
}

TEST_F(DateTimeTest, PreferenceDateTimeFallsBackToTheDefaultWhenMissingOrGarbled) {
    PreferenceStore store;
    const DateTime fallback = DateTime::never();
    EXPECT_EQ(getDateTime(store, "installDt", fallback), fallback);
    // Besides text that isn't a number, this tries a trailing space, a value one past the signed
    // 64-bit maximum, and one that is MaxTicks + 1.
    for (const char* bad : {"", "abc", "12 ", "9223372036854775808", "3155378976000000000"}) {
        store.setString("installDt", bad);
        EXPECT_EQ(getDateTime(store, "installDt", fallback), fallback) << bad;
    }
    // An integer under the key counts as the wrong kind, because the date is read as a string.
    store.setInt("installDt", 5);
    EXPECT_EQ(getDateTime(store, "installDt", fallback), fallback);
}

TEST_F(DateTimeTest, LocalBinaryNearTheMinimumWrapsAndReadsBack) {
    vclock.setUtcOffsetMinutes(600);  // local 0001-01-01 05:00 is the previous day in UTC
    // In UTC this is five hours before tick 0, or -180,000,000,000 ticks. The encoding has to wrap
    // that negative count and the decoding has to undo it, or early local times would be lost.
    DateTime early(1, 1, 1, 5, 0, 0, DateTimeKind::Local);
    auto back = DateTime::fromBinary(early.toBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toString(), "0001-01-01 05:00:00");
}

}  // namespace
}  // namespace q3d
