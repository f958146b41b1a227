/*
 * Compares a step's overlaps with the remembered pairs to tell which began, went on or ended. Both
 * update() and forget() finish changing pairs_ before send() calls a handler, and they send from
 * local copies, because a handler may remove colliders and so come back into this tracker.
 */
#include "platform/bullet/TriggerTracker.h"

#include <algorithm>

#include "platform/engine/Dispatch.h"

namespace q3d {

void TriggerTracker::send(const Pair& p, Report r) {
    auto call = [r](TriggerHandler& h, Collider& other) {
        switch (r) {
            case Report::Enter:
                h.onTriggerEnter(other);
                break;
            case Report::Stay:
                h.onTriggerStay(other);
                break;
            case Report::Exit:
                h.onTriggerExit(other);
                break;
        }
    };
    // Both sides hear of it; each side is told the other's collider.
    const Handle<Collider> sides[2][2] = {{p.trigger, p.other}, {p.other, p.trigger}};
    for (const auto& side : sides) {
        Collider* self = side[0].get();
        // A handler on the first side may have destroyed either collider, so the handles are
        // checked again for the second side and before each call.
        if (!self || !side[1]) continue;
        sendToHandlers<TriggerHandler>(self->gameObject(), [&](TriggerHandler& h) {
            if (Collider* other = side[1].get()) call(h, *other);
        });
    }
}

void TriggerTracker::update(const std::vector<Overlap>& overlaps) {
    for (Pair& p : pairs_) p.seen = false;
    std::vector<std::pair<Pair, Report>> reports;
    for (const Overlap& o : overlaps) {
        auto it = std::find_if(pairs_.begin(), pairs_.end(),
                               [&](const Pair& p) { return p.trigger == o.trigger && p.other == o.other; });
        // A pair listed twice is reported once: it enters with seen already true, so the repeat
        // falls through both branches.
        if (it == pairs_.end()) {
            pairs_.push_back({o.trigger, o.other, true});
            reports.emplace_back(pairs_.back(), Report::Enter);
        } else if (!it->seen) {
            it->seen = true;
            reports.emplace_back(*it, Report::Stay);
        }
    }
    for (const Pair& p : pairs_) {
        if (!p.seen) reports.emplace_back(p, Report::Exit);
    }
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
    for (const auto& [pair, report] : reports) send(pair, report);
}

void TriggerTracker::forget(const Collider& c) {
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](const Pair& p) {
        // Pairs with a dead handle are swept out too; their exit reaches nobody, as send() needs
        // both ends alive.
        const bool involved = p.trigger == &c || p.other == &c || !p.trigger || !p.other;
        if (involved) ended.push_back(p);
        return involved;
    });
    for (const Pair& p : ended) send(p, Report::Exit);
}

}  // namespace q3d
