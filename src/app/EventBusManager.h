#pragma once
// The process-wide event bus: publishers name an EvtType, every listener of that type is
// called at once, synchronously and in subscription order (a listener that publishes again
// nests). The bus is a plain process-wide object, there from start-up whatever scene is
// loaded: no publish or subscription can be lost for want of a bus.
#include <functional>
#include <map>

#include "app/EvtType.h"
#include "platform/engine/Event.h"

namespace q3d {

class EventBusManager {
  public:
    using Listener = std::function<void()>;

    // Adds the listener; the returned id (never 0) is what unSubscribe takes.
    static int subscribe(EvtType eventType, Listener listener);
    // Removes one listener. Does nothing when the type has no event or the id is unknown.
    static void unSubscribe(EvtType eventType, int listenerId);
    static void publishEvent(EvtType eventType);

    static EventBusManager& instance();

    std::map<EvtType, Event<>> eventDictionary;
};

}  // namespace q3d
