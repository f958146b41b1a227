/*
 * Starts the last-shown time at now and both request times thirty days back.
 */
#include "storage/AdPacing.h"

namespace q3d {

AdPacing::AdPacing()
    : lastIntShownDT(DateTime::now()),
      INT_REQUEST_DT(DateTime::now().addDays(-30)),
      RV_REQUEST_DT(DateTime::now().addDays(-30)) {}

}  // namespace q3d
