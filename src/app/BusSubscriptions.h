#pragma once
// The event-bus listeners of one component, so that a hidden screen receives no events:
// declare them once, call subscribeAll() from onEnable and unSubscribeAll() from onDisable
// (which also runs before onDestroy). Leaving scope unsubscribes as well.
//
//   BusSubscriptions bus;
//   void awake() override { bus.add(EvtType::VideoAdLoaded, [this] { refresh(); }); }
//   void onEnable() override { bus.subscribeAll(); }
//   void onDisable() override { bus.unSubscribeAll(); }
#include <vector>

#include "app/EventBusManager.h"

namespace q3d {

class BusSubscriptions {
  public:
    BusSubscriptions() = default;
    BusSubscriptions(const BusSubscriptions&) = delete;
    BusSubscriptions& operator=(const BusSubscriptions&) = delete;
    ~BusSubscriptions() { unSubscribeAll(); }

    // Declares a listener; it is on the bus only between subscribeAll and unSubscribeAll.
    void add(EvtType eventType, EventBusManager::Listener listener);
    void subscribeAll();  // a second call without unSubscribeAll in between does nothing
    void unSubscribeAll();
    bool subscribed() const { return subscribed_; }

  private:
    struct Entry {
        EvtType type;
        EventBusManager::Listener listener;
        int id = 0;
    };
    std::vector<Entry> entries_;
    bool subscribed_ = false;
};

}  // namespace q3d
