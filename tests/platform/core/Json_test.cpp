/*
 * Checks the mapping between records and JSON, and the parsers for JSON text and integers. A
 * record lists its fields once in a macro; writing, fromJson() and forEachField() work from that
 * list. Absent members keep their defaults, but a member of the wrong type makes the whole record
 * fail. Failures come back as an empty optional, not as an exception.
 */
#include "platform/json.h"

#include <climits>

#include <gtest/gtest.h>

#include "support/LogRecorder.h"

namespace q3d {
namespace {

struct Sample {
    int level = 1;
    std::int64_t ts = 0;
    double time = 0.5;
    bool done = false;
    std::string name = "guest";
    DateTime sDt = DateTime::never();
    Json extra;
    std::optional<int> maybe;
    Q3D_FIELDS(Sample, level, ts, time, done, name, sDt, extra, maybe)
};

struct Derived : Sample {
    int stars = 0;
    // Names the base record so that its fields are handled too, before those listed here.
    Q3D_FIELDS_EXTEND(Derived, Sample, stars)
};

TEST(JsonTest, RecordWritesMembersNamedAndOrderedAsItsFields) {
    Sample s;
    s.level = 12;
    s.ts = 1700000000123;
    s.done = true;
    s.sDt = DateTime(2024, 2, 3, 4, 5, 6);
    s.extra = Json{{"k", 1}};
    Json j = s;
    // The text has its members in alphabetical order, whereas forEachField() below follows the
    // macro lists, base record first. An empty optional is written as null.
    EXPECT_EQ(
        dumpCompact(j),
        R"({"done":true,"extra":{"k":1},"level":12,"maybe":null,"name":"guest","sDt":"2024-02-03 04:05:06","time":0.5,"ts":1700000000123})");
    std::vector<std::string_view> names;
    forEachField<Derived>([&](std::string_view n, auto) { names.push_back(n); });
    EXPECT_EQ(names, (std::vector<std::string_view>{"level", "ts", "time", "done", "name", "sDt", "extra",
                                                    "maybe", "stars"}));
}

TEST(JsonTest, RecordRoundTripsAndMissingMembersKeepDefaults) {
    Derived d;
    d.level = 3;
    d.maybe = 7;
    d.stars = 40;
    d.name = "Ünïcode";
    auto back = fromJson<Derived>(Json(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->maybe, 7);
    EXPECT_EQ(back->stars, 40);
    EXPECT_EQ(back->name, "Ünïcode");
    EXPECT_EQ(back->sDt, DateTime::never());

    // For a plain field null counts as absent, so name keeps "guest", and members the record
    // doesn't know are ignored.
    auto partial = fromJson<Sample>(Json::parse(R"({"level": 9, "name": null, "unknown": 1})"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->level, 9);
    EXPECT_EQ(partial->name, "guest");
    EXPECT_EQ(partial->time, 0.5);
}

TEST(JsonTest, MistypedMemberFailsTheRecordAndIsLogged) {
    test::LogRecorder logs;
    // The rows include a number where a date text is due and an array in place of the object. One
    // bad member is enough to refuse the record, so no half-filled one is returned.
    const char* bad[] = {R"({"level": "x"})", R"({"sDt": "soon"})", R"({"sDt": 5})", R"([1])",
                         R"({"name": 3})"};
    for (const char* text : bad) {
        EXPECT_FALSE(fromJson<Sample>(Json::parse(text), "profile").has_value()) << text;
    }
    EXPECT_TRUE(logs.contains("JSON (profile)"));
}

TEST(JsonTest, ParseJsonReturnsNothingForInvalidText) {
    EXPECT_FALSE(parseJson(""));
    EXPECT_FALSE(parseJson("{\"a\":"));
    EXPECT_FALSE(parseJson("<html>"));
    auto ok = parseJson(R"({"a":[1,2]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["a"][1], 2);
}

TEST(JsonTest, ParseJsonRefusesNestingDeeperThanTheLimit) {
    const auto nested = [](std::size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    EXPECT_TRUE(parseJson(nested(JsonMaxDepth, '[', ']')));
    // The limit itself is allowed and one level more is refused.
    EXPECT_FALSE(parseJson(nested(JsonMaxDepth + 1, '[', ']')));
    // A hostile answer: far too deep to build or copy recursively.
    EXPECT_FALSE(parseJson(std::string(300000, '[')));
    // Balanced brackets are valid JSON, so this can be refused only for its depth, not for a
    // syntax error.
    EXPECT_FALSE(parseJson(nested(300000, '[', ']')));
    std::string objects;
    // Objects count towards the depth as arrays do: this opens one level too many around the value
    // 1.
    for (std::size_t i = 0; i < JsonMaxDepth + 1; ++i) objects += "{\"a\":";
    objects += "1" + std::string(JsonMaxDepth + 1, '}');
    EXPECT_FALSE(parseJson(objects));
    // Brackets inside strings are text, not nesting.
    const std::string inText = "[\"" + std::string(1000, '[') + "\\\"]\"]";
    auto ok = parseJson(inText);
    ASSERT_TRUE(ok);
    // The string holds 1000 brackets, an escaped quote and a closing bracket, 1002 characters. The
    // escaped quote must not end the string, or the brackets would be counted wrongly.
    EXPECT_EQ((*ok)[0].get<std::string>().size(), 1002u);
}

TEST(JsonTest, IntegerFieldsTakeOnlyIntegersInRange) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Nothing is rounded or cut to fit: even 100.0 is refused, because it is written as a
    // floating-point number. 18446744073709551615 is 2^64 - 1 and would turn into -1 in a plain
    // cast. A double field does take an integer.
    const Case cases[] = {
        {R"({"level": 100})", true},
        {R"({"level": -2147483648})", true},
        {R"({"level": 2147483647})", true},
        {R"({"level": 2147483648})", false},
        {R"({"level": -2147483649})", false},
        {R"({"level": 100.7})", false},
        {R"({"level": 100.0})", false},
        {R"({"level": 1e300})", false},
        {R"({"level": -1e300})", false},
        {R"({"level": 18446744073709551615})", false},
        {R"({"level": true})", false},
        {R"({"ts": 9007199254740993})", true},
        {R"({"ts": 1e19})", false},
        {R"({"maybe": 3})", true},
        {R"({"maybe": 3.5})", false},
        {R"({"maybe": null})", true},
        {R"({"time": 3})", true},
    };
    test::LogRecorder logs;
    for (const Case& c : cases) {
        EXPECT_EQ(fromJson<Sample>(Json::parse(c.text)).has_value(), c.ok) << c.text;
    }
    // This is 2^53 + 1, which a double can't hold; a detour through double would give
    // 9007199254740992.
    EXPECT_EQ(fromJson<Sample>(Json::parse(R"({"ts": 9007199254740993})"))->ts, 9007199254740993);
    EXPECT_EQ(fromJson<Sample>(Json::parse(R"({"time": 3})"))->time, 3.0);
}

TEST(JsonTest, DumpCompactReplacesInvalidUtf8InsteadOfThrowing) {
    // The byte 0xFF can't occur in UTF-8. It is written as U+FFFD, whose UTF-8 bytes are EF BF BD.
    Json j = std::string("a\xff");
    EXPECT_EQ(dumpCompact(j), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonTest, LenientInt32ParseTable) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Outer spaces, one sign and leading zeros are accepted. Whatever is left has to be digits to
    // the end and fit in 32 bits, so 12a and 2147483648 give nothing, not a partial or clipped
    // number.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+5", 5},
        {" 12 ", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", {}},
        {"", {}},
        {"  ", {}},
        {"12a", {}},
        {"1.5", {}},
        {"0x10", {}},
        {"+-1", {}},
        {"--1", {}},
        {"1 2", {}},
        {"abc", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tryParseInt32(c.text), c.value) << '"' << c.text << '"';
        // parseInt32() turns a failure into 0, so only tryParseInt32() can tell bad text from a
        // real 0.
        EXPECT_EQ(parseInt32(c.text), c.value.value_or(0)) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace q3d
