#pragma once
// One remotely tunable feature, keyed by its FeaturesTypes code.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/fields.h"

namespace q3d {

struct FeaturesConfig {
    int type = 0;
    std::string title;
    int status = 0;  // 100 active; availability accepts any value above 0
    std::string tag1;
    std::string tag2;
    std::string tag3;
    std::string tag4;
    std::string tag5;
    DateTime dt;  // schedule rows: when the action last ran
    int isDel = 0;
    std::string updatedAt;  // "yyyy-MM-dd HH:mm:ss", the incremental refresh cursor
    std::string createdAt;
    std::int64_t ts = 0;
    DateTime actDt;  // available only after this moment
    int minVersion = 0;
    std::string os;

    static constexpr std::string_view tableName = "FeaturesConfig";
    static constexpr std::string_view primaryKey = "type";
    Q3D_FIELDS(FeaturesConfig, type, title, status, tag1, tag2, tag3, tag4, tag5, dt, isDel, updatedAt,
               createdAt, ts, actDt, minVersion, os)
};

}  // namespace q3d
