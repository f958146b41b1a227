/*
 * Keeps a process-wide, non-owning pointer to the push service, null until one is installed.
 */
#include "platform/push.h"

namespace q3d {
namespace {
PushService*& installed() {
    static PushService* service = nullptr;
    return service;
}
}  // namespace

void installPushService(PushService* service) { installed() = service; }
PushService* pushService() { return installed(); }

}  // namespace q3d
