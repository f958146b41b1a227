#include "platform/engine/Object.h"

#include <vector>

namespace q3d {

std::vector<detail::HandleSlot>* detail::handleSlots = nullptr;

namespace {

struct Registry {
    std::vector<detail::HandleSlot> slots{
        detail::HandleSlot{}};  // slot 0 stays empty so a default handle is empty
    std::vector<std::uint32_t> free;
};

// Never destroyed: objects owned by function-local statics (the engine's scenes) may end
// after this file's statics would, and their destructors still reach the registry.
Registry& registry() {
    static Registry* r = [] {  // kept by a process reset: handles stay unique
        auto* made = new Registry;
        detail::handleSlots = &made->slots;
        return made;
    }();
    return *r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    if (r.free.empty()) {
        r.slots.push_back(detail::HandleSlot{});
        slot_ = static_cast<std::uint32_t>(r.slots.size() - 1);
    } else {
        slot_ = r.free.back();
        r.free.pop_back();
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
}

Object::~Object() {
    Registry& r = registry();
    detail::HandleSlot& s = r.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
}

}  // namespace q3d
