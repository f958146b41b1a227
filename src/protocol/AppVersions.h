#pragma once
// Version notes: whether a version must be updated and where its update lives.
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace q3d {

struct AppVersions {
    std::string ver;  // dotted, e.g. "1.4.2"
    std::string title;
    std::string desc;
    std::string url;
    std::string msgText;
    std::string os;   // "android" for the rows the game reads
    int isFUReq = 0;  // above 0: users of ver must update; below 0: ver is an update target

    static constexpr std::string_view tableName = "AppVersions";
    static constexpr std::string_view primaryKey = "ver";
    Q3D_FIELDS(AppVersions, ver, title, desc, url, msgText, os, isFUReq)
};

}  // namespace q3d
