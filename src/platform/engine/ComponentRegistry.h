#pragma once
// Every live component, listed by its class, so "all components of type T" visits only the
// classes that are a T instead of every component of every object.
#include <cstdint>
#include <vector>

#include "platform/engine/ComponentType.h"

namespace q3d {

class Component;

class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    void add(Component& c, int typeId);
    void remove(Component& c);
    // Back to its first state once no component lives; live ones stay listed.
    void dropEmptyLists();

    // Calls fn(T&) for every listed component that is a T, class by class.
    template <class T, class Fn>
    void forEach(Fn&& fn) const {
        for (std::size_t id = 0; id < byType_.size(); ++id) {
            const std::vector<Component*>& list = byType_[id];
            if (list.empty() || !componentAs<T>(list.front(), static_cast<int>(id))) continue;
            for (Component* c : list) fn(*componentAs<T>(c, static_cast<int>(id)));
        }
    }

  private:
    std::vector<std::vector<Component*>> byType_;
};

}  // namespace q3d
