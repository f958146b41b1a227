/*
 * Raises a session flag when the platform reports low memory and logs it; nothing here lowers the
 * flag again.
 */
#include "app/MemoryManager.h"

#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

void MemoryManager::awake() { claimFirstInstance(this, instance_, "MemoryManager"); }

void MemoryManager::onLowMemory() {
    writeSessionState().isMemoryWarning = true;
    log::debug("Memory Manager RECEIVED LOW MEMORY WARNING!");
}

}  // namespace q3d
