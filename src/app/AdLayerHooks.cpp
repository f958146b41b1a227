/*
 * Holds the installed hooks in a function-local static, built on first use, so even calls during
 * static initialisation find them ready.
 */
#include "app/AdLayerHooks.h"

#include "platform/service_slot.h"

namespace q3d {
namespace {

ServiceSlot<AdLayerHooks>& installed() {
    static ServiceSlot<AdLayerHooks> hooks;
    return hooks;
}

}  // namespace

AdLayerHooks& adLayer() { return installed().get(); }

void installAdLayer(std::unique_ptr<AdLayerHooks> hooks) { installed().set(std::move(hooks)); }

}  // namespace q3d
