#include "app/AdLayerHooks.h"

#include "platform/service_slot.h"

namespace q3d {
namespace {

ServiceSlot<AdLayerHooks>& installed() {
    static ServiceSlot<AdLayerHooks> hooks;  // kept by a process reset: installed at start
    return hooks;
}

}  // namespace

AdLayerHooks& adLayer() { return installed().get(); }

void installAdLayer(std::unique_ptr<AdLayerHooks> hooks) { installed().set(std::move(hooks)); }

}  // namespace q3d
