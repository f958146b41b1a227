#pragma once
// An SQL statement published by the backend. Stored and carried with the packaged
// database; the game never executes these.
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace q3d {

struct SqlsDef {
    std::string id;
    std::string title;
    std::string sqlOrder;
    std::string sqlText;
    int status = 0;
    std::string updatedAt;  // "yyyy-MM-dd HH:mm:ss"

    static constexpr std::string_view tableName = "SqlsDef";
    static constexpr std::string_view primaryKey = "id";
    Q3D_FIELDS(SqlsDef, id, title, sqlOrder, sqlText, status, updatedAt)
};

}  // namespace q3d
