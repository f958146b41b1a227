#pragma once
// Write access to the ad pacing: the ad layer, and the profile save that takes the counts
// (cmake/CheckLayers.cmake lists who may include this).
#include "storage/AdPacing.h"

namespace q3d {

AdPacing& writeAdPacing();

}  // namespace q3d
