#pragma once
// A process-wide timer service: callbacks run at fixed intervals, checked once a second of
// real time. Placed in the first scene; survives scene loads; a later duplicate destroys
// its object. The advertising layer schedules its retries here.
#include <functional>
#include <vector>

#include "app/SchedulerEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace q3d {

class SchedulerManager : public Component {
  public:
    static SchedulerManager* instance() { return instance_.get(); }
    static inline std::vector<SchedulerEvents> schedulerEventsList;

    // Appends an event. It first runs on the first tick at least `interval` seconds later;
    // a one-shot event is removed after its run, a repeating one after its action fails.
    static void addNewEvent(std::function<void()> action, double interval, bool repeatIt);

    void awake() override;
    void start() override;

    // One pass over the list (the tick's body).
    static void runDueEvents();

  private:
    Task tick();
    static inline Handle<SchedulerManager> instance_;
};

}  // namespace q3d
