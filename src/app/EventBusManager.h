#pragma once
// The process-wide event bus: publishers name an EvtType, every listener of that type is
// called at once, synchronously and in subscription order (a listener that publishes again
// nests). The bus is a component placed in the first scene and found on first use; from
// then on it survives scene loads and a later duplicate destroys its object. Until a bus
// exists every operation does nothing.
#include <functional>
#include <map>

#include "app/EvtType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace q3d {

class EventBusManager : public Component {
  public:
    using Listener = std::function<void()>;

    // Adds the listener; the returned id (never 0 for a real subscription) is what
    // unSubscribe takes. Returns 0 when no bus exists.
    static int subscribe(EvtType eventType, Listener listener);
    // Removes one listener. Does nothing when the bus has not been found yet, the type has
    // no event or the id is unknown; never looks the bus up, so teardown stays quiet.
    static void unSubscribe(EvtType eventType, int listenerId);
    static void publishEvent(EvtType eventType);

    // The bus: the cached one, else the first active bus in the scenes (which then survives
    // scene loads and starts with an empty map). Null, with an error line, when none exists.
    static EventBusManager* instance();

    std::map<EvtType, Event<>> eventDictionary;

    void awake() override;
};

}  // namespace q3d
