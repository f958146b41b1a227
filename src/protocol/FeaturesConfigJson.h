#pragma once
// Wire form of one FeaturesConfig row in the backend's configuration answer: the same
// members, except that each tag may be any JSON value. A date-time member that is not
// "yyyy-MM-dd HH:mm:ss" text fails the conversion.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/fields.h"
#include "platform/json.h"
#include "protocol/FeaturesConfig.h"

namespace q3d {

struct FeaturesConfigJson {
    int type = 0;
    std::string title;
    int status = 0;
    Json tag1;
    Json tag2;
    Json tag3;
    Json tag4;
    Json tag5;
    DateTime dt;
    int isDel = 0;
    std::string updatedAt;
    std::string createdAt;
    std::int64_t ts = 0;
    DateTime actDt;
    int minVersion = 0;
    std::string os;

    // The row this element is stored as: members copied, tags normalised.
    FeaturesConfig toRow() const;
    // The element a stored row is sent as: a tag whose text is JSON goes as that JSON value
    // (so the receiver stores the same compact text), any other tag as a string.
    static FeaturesConfigJson fromRow(const FeaturesConfig& row);

    // The stored text of a received tag: its text form (null "", numbers in decimal,
    // booleans "True"/"False", strings as they are), or compact JSON when that text form
    // looks like JSON.
    static std::string normalizeTag(const Json& value);
    // The text, blanks trimmed, starts with "{" and ends with "}", or "[" and "]".
    static bool looksLikeJson(std::string_view text);

    Q3D_FIELDS(FeaturesConfigJson, type, title, status, tag1, tag2, tag3, tag4, tag5, dt, isDel, updatedAt,
               createdAt, ts, actDt, minVersion, os)
};

}  // namespace q3d
