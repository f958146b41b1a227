#include "platform/audio.h"
#include "platform/log.h"

namespace q3d {

Event<HapticPulse>& Haptics::pulsed() {
    static Event<HapticPulse> e;  // kept by a process reset: its listeners are back-ends
    return e;
}

void Haptics::lightImpact() {
    // Desktop machines have no vibrator: the pulse is only logged and recorded.
    log::debug("Haptics: light impact");
    pulsed().invoke(HapticPulse::LightImpact);
}

}  // namespace q3d
