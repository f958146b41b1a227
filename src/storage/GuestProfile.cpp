#include "storage/GuestProfile.h"

#include "app/Globals.h"
#include "platform/device.h"

namespace q3d {

UserProfile newGuestProfile() {
    UserProfile guest;
    guest.populateDefaultValues(globals().os, globals().AppVersionNumeric, device().deviceUniqueIdentifier());
    return guest;
}

}  // namespace q3d
