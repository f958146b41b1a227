#include "app/MemoryManager.h"

#include "app/Globals.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"

namespace q3d {

void MemoryManager::awake() { claimFirstInstance(this, instance_, "MemoryManager"); }

void MemoryManager::onLowMemory() {
    globals().isMemoryWarning = true;
    log::debug("Memory Manager RECEIVED LOW MEMORY WARNING!");
}

}  // namespace q3d
