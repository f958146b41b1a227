#pragma once
// How many times one block value was counted (the list intermediateBlocks).
#include "platform/fields.h"

namespace q3d {

struct BlocksCollected {
    int block = 0;
    int count = 0;
    Q3D_FIELDS(BlocksCollected, block, count)
};

}  // namespace q3d
