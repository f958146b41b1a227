#pragma once
// Level offset record; play does not read it.
#include "platform/fields.h"

namespace q3d {

struct GameLevelOffset {
    int Offset = 0;
    Q3D_FIELDS(GameLevelOffset, Offset)
};

}  // namespace q3d
