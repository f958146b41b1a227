#pragma once
// Ad pacing: when adverts were last asked for and shown, the consent the mediation applies, and
// the adverts counted since the last profile save. The ad layer rules it
// (storage/AdPacingWrite.h); the profile save takes the counts with it. Everyone else reads.
#include "platform/datetime.h"

namespace q3d {

struct AdPacing {
    AdPacing();

    DateTime lastIntShownDT;
    DateTime INT_REQUEST_DT;
    DateTime RV_REQUEST_DT;
    bool IS_INT_REQUESTED = false;
    bool IS_RV_REQUESTED = false;
    bool isMediationConsentApply = false;
    int bnr = 0;  // adverts shown since the last profile save
    int rv = 0;
    int ints = 0;
};

const AdPacing& adPacing();

}  // namespace q3d
