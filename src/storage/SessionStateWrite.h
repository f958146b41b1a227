#pragma once
// Write access to the session: the application core, and the start-up steps that store the
// version check and the server's clock (cmake/CheckLayers.cmake lists who may include this).
// Others change it through the application core's operations (app/SessionOperations.h).
#include "storage/SessionState.h"

namespace q3d {

SessionState& writeSessionState();

}  // namespace q3d
