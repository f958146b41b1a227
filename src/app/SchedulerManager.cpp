/*
 * Keeps one static list of timed callbacks and runs those that are due. addNewEvent appends from
 * anywhere, even with no instance alive; the instance that claimed the slot starts the tick, which
 * walks the list about once a second.
 */
#include "app/SchedulerManager.h"

#include <fmt/format.h>

#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {

const ProcessResetJoin joinedSchedulerEvents(ResetLayer::App, "SchedulerManager",
                                             [] { SchedulerManager::schedulerEventsList.clear(); });

void SchedulerManager::addNewEvent(std::function<void()> action, double interval, bool repeatIt) {
    log::debug(
        fmt::format("Adding to SchedulerManager: {}, interval: {}", action.target_type().name(), interval));
    schedulerEventsList.push_back({std::move(action), interval, DateTime::now(), repeatIt, false});
}

void SchedulerManager::awake() { claimFirstInstance(this, instance_, "SchedulerManager"); }

void SchedulerManager::start() {
    if (instance_.get() == this) startSequence(tick());
}

void SchedulerManager::runDueEvents() {
    auto& list = schedulerEventsList;
    // By index: an action may append events, which this same walk then visits.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DateTime now = DateTime::now();
        if (list[i].secCount.addSeconds(list[i].intervalInSec) > now) continue;
        // A copy, because an action that adds events can reallocate the list and destroy the
        // function while it runs.
        std::function<void()> action = list[i].action;
        try {
            if (action) action();
        } catch (const std::exception& e) {
            log::debug(std::string("exp: ") + e.what());
            list[i].repeat = false;
        }
        // Counted from the end of the run, so missed intervals are not made up: after a long stall
        // a repeating event runs once.
        list[i].secCount = DateTime::now();
        if (!list[i].repeat) list[i].removeIt = true;
    }
    // Removal waits until the walk is over, so the indexes stay valid.
    if (!list.empty()) std::erase_if(list, [](const SchedulerEvents& e) { return e.removeIt; });
}

Task SchedulerManager::tick() {
    for (;;) {
        runDueEvents();
        // Real seconds: the timers keep going while the game is held at time scale 0.
        co_await waitSecondsRealtime(1.0);
    }
}

}  // namespace q3d
