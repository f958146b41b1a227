/*
 * Checks form bodies both ways: a field list put through formUrlEncode must decode to an equal
 * list, hand-written bodies pin the lenient cases, and one broken escape makes decode return
 * nothing.
 */
#include "protocol/FormCodec.h"

#include <gtest/gtest.h>

namespace q3d {
namespace {

TEST(FormCodecTest, ReadsBackWhatTheGameSendsInOrder) {
    const HttpFields sent{{"data", R"({"a":"x y&z=1%"})"},
                          {"apiSubType", "GetConfigs"},
                          {"empty", ""},
                          {"name é", "Ünïcode +plus"}};
    const auto read = FormCodec::decode(formUrlEncode(sent));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, sent);
}

TEST(FormCodecTest, PlusIsASpaceAndAFieldWithoutEqualsIsEmpty) {
    // The doubled & leaves an empty piece that adds no field, so three fields come back.
    const auto read = FormCodec::decode("a=x+y&flag&&b=%2B");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (HttpFields{{"a", "x y"}, {"flag", ""}, {"b", "+"}}));
}

TEST(FormCodecTest, BrokenEscapesMakeTheWholeFormUnreadable) {
    for (const char* body : {"a=%", "a=%4", "a=%zz", "%g1=x", "a=ok&b=%2"})
        EXPECT_FALSE(FormCodec::decode(body)) << body;
}

}  // namespace
}  // namespace q3d
