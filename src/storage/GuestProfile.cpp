/*
 * Builds a guest UserProfile whose defaults come from the session's os, numeric version and device
 * identifier.
 */
#include "storage/GuestProfile.h"

#include "platform/device.h"
#include "storage/SessionState.h"

namespace q3d {

UserProfile newGuestProfile() {
    UserProfile guest;
    guest.populateDefaultValues(sessionState().os, sessionState().AppVersionNumeric,
                                device().deviceUniqueIdentifier());
    return guest;
}

}  // namespace q3d
