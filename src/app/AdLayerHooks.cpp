#include "app/AdLayerHooks.h"

namespace q3d {
namespace {

std::unique_ptr<AdLayerHooks>& installed() {
    static std::unique_ptr<AdLayerHooks> hooks = std::make_unique<AdLayerHooks>();
    return hooks;
}

}  // namespace

AdLayerHooks& adLayer() { return *installed(); }

void installAdLayer(std::unique_ptr<AdLayerHooks> hooks) {
    installed() = hooks ? std::move(hooks) : std::make_unique<AdLayerHooks>();
}

}  // namespace q3d
