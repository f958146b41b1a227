#pragma once
// One play session: from coming to the foreground to leaving it (or completing a level).
#include "platform/datetime.h"
#include "platform/fields.h"

namespace q3d {

struct UserSession {
    DateTime sDt;       // start; the zero date-time until opened
    DateTime eDt;       // end
    double time = 0.0;  // whole seconds from sDt to eDt
    int playTime = 0;
    int level = 0;  // levels completed in the session
    int bnrShow = 0;
    int intShow = 0;  // interstitials shown; reset on return from the background
    int rvShow = 0;
    int dr = 0;
    int dc = 0;
    int minLvl = 0;
    int maxLvl = 0;
    Q3D_FIELDS(UserSession, sDt, eDt, time, playTime, level, bnrShow, intShow, rvShow, dr, dc, minLvl, maxLvl)
};

}  // namespace q3d
