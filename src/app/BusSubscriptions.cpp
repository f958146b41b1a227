/*
 * Keeps a list of listeners and moves them on and off the event bus together, remembering the id
 * each subscription returned.
 */
#include "app/BusSubscriptions.h"

namespace q3d {

void BusSubscriptions::add(EvtType eventType, EventBusManager::Listener listener) {
    entries_.push_back({eventType, std::move(listener), 0});
    // While subscribed, a new listener goes live at once; otherwise its id stays 0 until
    // subscribeAll.
    if (subscribed_) entries_.back().id = EventBusManager::subscribe(eventType, entries_.back().listener);
}

void BusSubscriptions::subscribeAll() {
    if (subscribed_) return;
    subscribed_ = true;
    for (Entry& e : entries_) e.id = EventBusManager::subscribe(e.type, e.listener);
}

void BusSubscriptions::unSubscribeAll() {
    if (!subscribed_) return;
    subscribed_ = false;
    for (Entry& e : entries_) {
        EventBusManager::unSubscribe(e.type, e.id);
        e.id = 0;
    }
}

}  // namespace q3d
