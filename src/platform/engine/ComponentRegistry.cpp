/*
 * Keeps one list of components per class id, with each component remembering its own index so that
 * it can be removed without a search.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/engine/Component.h"
#include "platform/process_reset.h"

namespace q3d {

ComponentRegistry& ComponentRegistry::instance() {
    // Never destroyed: components owned by function-local statics may end after it would.
    static ComponentRegistry* r = new ComponentRegistry;
    static const ProcessResetJoin joined(ResetLayer::Platform, "ComponentRegistry",
                                         [] { r->dropEmptyLists(); });
    return *r;
}

void ComponentRegistry::add(Component& c, int typeId) {
    if (typeId < 0 || c.registryIndex_ >= 0) return;
    if (byType_.size() <= static_cast<std::size_t>(typeId))
        byType_.resize(static_cast<std::size_t>(typeId) + 1);
    std::vector<Component*>& list = byType_[static_cast<std::size_t>(typeId)];
    c.typeId_ = typeId;
    c.registryIndex_ = static_cast<int>(list.size());
    list.push_back(&c);
}

// Only trailing lists can go, because a list's position is its class id.
void ComponentRegistry::dropEmptyLists() {
    while (!byType_.empty() && byType_.back().empty()) byType_.pop_back();
}

void ComponentRegistry::remove(Component& c) {
    if (c.registryIndex_ < 0) return;
    std::vector<Component*>& list = byType_[static_cast<std::size_t>(c.typeId_)];
    const auto at = static_cast<std::size_t>(c.registryIndex_);
    // The last entry fills the gap: taking B from A, B, C leaves A, C, with C now at index 1. When
    // c is itself the last entry the next line writes to c, so its -1 must be set afterwards.
    list[at] = list.back();
    list[at]->registryIndex_ = static_cast<int>(at);
    list.pop_back();
    c.registryIndex_ = -1;
}

}  // namespace q3d
