/*
 * Each call fills a new UserProfile with defaults from the globals and the device identifier.
 */
#include "storage/GuestProfile.h"

#include "platform/device.h"
#include "storage/Globals.h"

namespace q3d {

UserProfile newGuestProfile() {
    UserProfile guest;
    guest.populateDefaultValues(globals().os, globals().AppVersionNumeric, device().deviceUniqueIdentifier());
    return guest;
}

}  // namespace q3d
