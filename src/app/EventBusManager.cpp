#include "app/EventBusManager.h"

#include "platform/engine/Engine.h"
#include "platform/log.h"

namespace q3d {
namespace {

Handle<EventBusManager>& cached() {
    static Handle<EventBusManager> bus;
    return bus;
}

}  // namespace

void EventBusManager::awake() {
    // A reloaded first scene brings its bus again: the one already in use wins.
    EventBusManager* live = cached().get();
    if (live && live != this) engine().destroy(&gameObject());
}

EventBusManager* EventBusManager::instance() {
    if (EventBusManager* bus = cached().get()) return bus;
    EventBusManager* found = engine().findObjectOfType<EventBusManager>();
    if (!found) {
        log::error("One active EventBusManager must be present in the scene");
        return nullptr;
    }
    cached() = Handle<EventBusManager>(found);
    engine().dontDestroyOnLoad(found->gameObject());
    found->eventDictionary.clear();
    return found;
}

int EventBusManager::subscribe(EvtType eventType, Listener listener) {
    EventBusManager* bus = instance();
    if (!bus) return 0;
    return bus->eventDictionary[eventType].subscribe(std::move(listener));
}

void EventBusManager::unSubscribe(EvtType eventType, int listenerId) {
    EventBusManager* bus = cached().get();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventType);
    if (it != bus->eventDictionary.end()) it->second.unsubscribe(listenerId);
}

void EventBusManager::publishEvent(EvtType eventType) {
    EventBusManager* bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventType);
    // std::map nodes stay put, so listeners may subscribe to other types while this runs.
    if (it != bus->eventDictionary.end()) it->second.invoke();
}

}  // namespace q3d
