/*
 * Checks that a config row keeps its values when it is turned into its JSON form, sent as text and
 * read back. Tags that hold a JSON array or object travel as JSON, and other tags travel as
 * strings.
 */
#include <gtest/gtest.h>

#include "protocol/FeaturesConfigJson.h"

namespace q3d::test {
namespace {

// A row stored by the backend and stored again by the game keeps every tag.
TEST(FeaturesConfigJsonTest, AStoredRowSurvivesTheWireUnchanged) {
    FeaturesConfig row;
    row.type = 105;
    row.title = "Rewards";
    row.status = 100;
    row.tag1 = R"([{"type":40,"hints":25}])";
    row.tag2 = R"({"a":1})";
    row.tag3 = "5";
    row.tag4 = "plain text";
    row.tag5 = "";
    row.updatedAt = "2026-12-01 10:00:00";
    row.ts = 1234567890123;
    row.actDt = DateTime(2026, 1, 2, 3, 4, 5);
    row.minVersion = 7;
    row.os = "android";

    const FeaturesConfigJson wire = FeaturesConfigJson::fromRow(row);
    EXPECT_TRUE(wire.tag1.is_array());
    EXPECT_TRUE(wire.tag2.is_object());
    // "5" is valid JSON too, but a bare number stays a string so that it comes back as the same
    // text.
    EXPECT_TRUE(wire.tag3.is_string());

    const Json sent = wire;
    // Going through dump and parse tests the text that is really sent, not just the object in
    // memory.
    const auto received = fromJson<FeaturesConfigJson>(Json::parse(sent.dump()));
    ASSERT_TRUE(received);
    const FeaturesConfig back = received->toRow();
    // JSON tags keep their value; the receiver writes members in its own order.
    EXPECT_EQ(Json::parse(back.tag1), Json::parse(row.tag1));
    // With a single member and no spaces, this tag has only one written form, so the text can be
    // compared directly.
    EXPECT_EQ(back.tag2, row.tag2);
    EXPECT_EQ(back.tag3, row.tag3);
    EXPECT_EQ(back.tag4, row.tag4);
    EXPECT_EQ(back.tag5, row.tag5);
    EXPECT_EQ(back.title, row.title);
    EXPECT_EQ(back.updatedAt, row.updatedAt);
    EXPECT_EQ(back.ts, row.ts);
    EXPECT_EQ(back.actDt, row.actDt);
    EXPECT_EQ(back.minVersion, row.minVersion);
    EXPECT_EQ(back.os, row.os);
}

TEST(FeaturesConfigJsonTest, ATagThatOnlyLooksLikeJsonTravelsAsText) {
    FeaturesConfig row;
    // The braces suggest an object, but parsing fails, so the text is kept whole as a JSON string.
    row.tag1 = "{not json}";
    EXPECT_EQ(FeaturesConfigJson::fromRow(row).tag1, Json("{not json}"));
}

}  // namespace
}  // namespace q3d::test
