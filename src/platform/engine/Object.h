#pragma once
// Base of everything the scene graph owns (game objects and components), and the weak
// handles that refer to them. A handle stores a registry slot and its generation; once the
// object is destroyed the slot's generation moves on and every old handle reads empty.
#include <cstdint>
#include <vector>

#include "platform/contract.h"

namespace q3d {

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

  protected:
    Object();

  private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The registry's slots (slot 0 stays empty), made with the first object and never freed.
// Handles are read many times a frame, so their lookup is inline.
extern std::vector<HandleSlot>* handleSlots;

inline Object* lookupObject(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || !handleSlots || slot >= handleSlots->size()) return nullptr;
    const HandleSlot& s = (*handleSlots)[slot];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT: implicit like a pointer
        if (target) {
            slot_ = target->handleSlot();
            generation_ = target->handleGeneration();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(detail::lookupObject(slot_, generation_)); }
    T* operator->() const {
        T* target = get();
        Q3D_ASSERT(target, "used an empty handle (its object was never set or is destroyed)");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { slot_ = generation_ = 0; }

    bool operator==(const Handle& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(const T* other) const { return get() == other; }

  private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace q3d
