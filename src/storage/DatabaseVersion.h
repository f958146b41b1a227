#pragma once
// The one-column answer of PRAGMA user_version.
#include "platform/fields.h"

namespace q3d {

struct DatabaseVersion {
    int user_version = 0;
    Q3D_FIELDS(DatabaseVersion, user_version)
};

}  // namespace q3d
