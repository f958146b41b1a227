#include "platform/engine/Object.h"

#include <vector>

namespace q3d {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default handle is empty
    std::vector<std::uint32_t> free;
};

// Never destroyed: objects owned by function-local statics (the engine's scenes) may end
// after this file's statics would, and their destructors still reach the registry.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    if (r.free.empty()) {
        r.slots.push_back(Slot{});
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
    Slot& s = r.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
}

Object* detail::lookupObject(std::uint32_t slot, std::uint32_t generation) {
    Registry& r = registry();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace q3d
