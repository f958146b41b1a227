#pragma once
// Calls an interface (a handler mixin such as TriggerHandler or PointerHandler) on every
// active, enabled component of an object that implements it. The list is taken first and
// each handler is checked again before its call, so handlers may add, disable or destroy
// components and objects while the message goes out.
#include <vector>

#include "platform/engine/GameObject.h"

namespace q3d {

template <class Interface, class Fn>
void sendToHandlers(const GameObject& target, Fn&& fn) {
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Interface*>(c.get())) receivers.emplace_back(c.get());
    }
    for (const Handle<Component>& h : receivers) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<Interface*>(c));
    }
}

}  // namespace q3d
