#pragma once
// Type queries on components without dynamic_cast scans: every component class gets a small
// dense id when it is first added, and "is a component of class C also a T?" is answered
// once per pair of classes and kept in a table. A look-up then costs an index, not the
// type_info string compares a dynamic_cast makes.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace q3d {

class Component;

namespace componentType {

int newId();
template <class T>
int idOf() {
    static const int id = newId();
    return id;
}

// The cached answer for (query, concrete): -1 unknown, 0 no, 1 yes.
std::int8_t& answer(int query, int concrete);

}  // namespace componentType

// The component as a T, or null. The first component of each class asked about a T decides
// for its whole class.
template <class T>
T* componentAs(Component* c, int concreteId) {
    using U = std::remove_cv_t<T>;
    if (concreteId < 0) return dynamic_cast<T*>(c);  // added by a path that did not name its class
    std::int8_t& known = componentType::answer(componentType::idOf<U>(), concreteId);
    if (known < 0) known = dynamic_cast<T*>(c) ? 1 : 0;
    if (!known) return nullptr;
    if constexpr (std::is_base_of_v<Component, U>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
    }
}

}  // namespace q3d
