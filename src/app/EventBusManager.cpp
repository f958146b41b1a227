#include "app/EventBusManager.h"

#include "platform/process_reset.h"

namespace q3d {
namespace {

// The events are emptied, not dropped: their ids keep counting, so an id handed out before a
// reset never removes a listener added after it.
const ProcessResetJoin joinedEventBus(ResetLayer::App, "EventBusManager", [] {
    for (auto& [type, event] : EventBusManager::instance().eventDictionary) event.clear();
});

}  // namespace

EventBusManager& EventBusManager::instance() {
    static EventBusManager bus;
    return bus;
}

int EventBusManager::subscribe(EvtType eventType, Listener listener) {
    return instance().eventDictionary[eventType].subscribe(std::move(listener));
}

void EventBusManager::unSubscribe(EvtType eventType, int listenerId) {
    auto& events = instance().eventDictionary;
    auto it = events.find(eventType);
    if (it != events.end()) it->second.unsubscribe(listenerId);
}

void EventBusManager::publishEvent(EvtType eventType) {
    auto& events = instance().eventDictionary;
    auto it = events.find(eventType);
    // std::map nodes stay put, so listeners may subscribe to other types while this runs.
    if (it != events.end()) it->second.invoke();
}

}  // namespace q3d
