#pragma once
// Wire form of one FeaturesConfig row in the backend's configuration answer: the same
// members, except that each tag may be any JSON value. A date-time member that is not
// "yyyy-MM-dd HH:mm:ss" text fails the conversion.
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "platform/fields.h"
#include "platform/json.h"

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
    Q3D_FIELDS(FeaturesConfigJson, type, title, status, tag1, tag2, tag3, tag4, tag5, dt, isDel, updatedAt,
               createdAt, ts, actDt, minVersion, os)
};

}  // namespace q3d
