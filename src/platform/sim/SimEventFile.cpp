/*
 * Gives the simulated services a log of JSON lines and a queue for answers in a later frame.
 * deliverLater() stamps a callback with the current frame, and runDue() calls it at a later frame
 * start. The queue is one list shared by all callers, so dropping pending deliveries drops
 * everyone's.
 */
#include "platform/sim/SimEventFile.h"

#include <cstdint>
#include <fstream>

#include "platform/core/FileRotation.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d::sim {

// Answers still on their way belong to the state being left.
const ProcessResetJoin joinedDeliveries(ResetLayer::Platform, "SimEventFile",
                                        [] { dropPendingDeliveries(); });

namespace {

struct Delivery {
    std::uint64_t postedInFrame;
    std::function<void()> fn;
};

std::vector<Delivery>& deliveries() {
    static std::vector<Delivery> list;
    return list;
}

void runDue() {
    const std::uint64_t frame = engine().time().frameCount;
    std::vector<Delivery> due;
    std::erase_if(deliveries(), [&](Delivery& d) {
        // A callback posted in frame 10 stays while the count is 10 and runs at 11.
        if (d.postedInFrame >= frame) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Callbacks run from a separate list because one may post another, which would change the
    // queue during its traversal.
    for (auto& d : due) {
        // A failing listener must not stop the others or reach the frame loop.
        try {
            d.fn();
        } catch (const std::exception& e) {
            log::error(std::string("Simulated service callback failed: ") + e.what());
        }
    }
}

}  // namespace

void SimEventFile::write(const std::string& event, const Json& fields) const {
    Json line = {{"at", DateTime::now().toString()}, {"event", event}};
    // Fields named "at" or "event" replace the two set above; anything but an object adds nothing.
    if (fields.is_object()) line.update(fields);
    const std::string text = dumpCompact(line) + '\n';
    rotateBeforeAppend(path(), text.size(), maxBytes_);
    std::ofstream out(path(), std::ios::app);
    if (!out) {
        log::system("Simulated service: cannot write " + path().string());
        return;
    }
    out << text;
}

std::filesystem::path SimEventFile::path() const { return device().persistentDataPath() / fileName_; }

std::vector<Json> SimEventFile::lines() const {
    std::vector<Json> out;
    std::ifstream in(path());
    for (std::string text; std::getline(in, text);) {
        // Lines that do not parse are skipped, and a file that cannot be opened gives an empty
        // list.
        if (auto j = parseJson(text)) out.push_back(std::move(*j));
    }
    return out;
}

void deliverLater(std::function<void()> fn) {
    // The static's initialiser runs once, so runDue is subscribed once however many callbacks are
    // posted.
    static const bool hooked = [] {
        engine().frameStart.subscribe(runDue);
        return true;
    }();
    (void)hooked;
    deliveries().push_back({engine().time().frameCount, std::move(fn)});
}

void Deliveries::later(std::function<void()> fn) const {
    // The weak pointer does not keep the owner's marker alive: once that is gone, the entry still
    // comes due but calls nothing.
    deliverLater([alive = std::weak_ptr<char>(alive_), fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void dropPendingDeliveries() { deliveries().clear(); }

}  // namespace q3d::sim
