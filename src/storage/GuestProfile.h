#pragma once
// A new guest profile for this device and build.
#include "protocol/UserProfile.h"

namespace q3d {

UserProfile newGuestProfile();

}  // namespace q3d
