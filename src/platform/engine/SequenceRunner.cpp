#include "platform/engine/SequenceRunner.h"

#include <cassert>

#include "platform/engine/Component.h"
#include "platform/engine/FrameTime.h"

namespace q3d {
namespace {

// Float sums of frame times land a hair short of a round wait: 12 frames of 1/60 s make
// 0.19999999. A wait counts as over within this margin.
constexpr double kTimeEpsilon = 1e-6;

// What the sequence being resumed asked to wait for; one per nested resume.
struct Suspension {
    std::coroutine_handle<> resumePoint;
    WaitState wait;
    bool suspended = false;
};
thread_local Suspension* current = nullptr;

// Turns a relative wait into an absolute one at the moment it is requested.
WaitState anchor(WaitState w, const FrameTime& t) {
    switch (w.kind) {
        case WaitKind::Seconds:
            w.until += t.time;
            break;
        case WaitKind::RealSeconds:
            w.until += t.unscaledTime;
            break;
        case WaitKind::Frame:
            w.frame = t.frameCount;
            break;
        default:
            break;
    }
    return w;
}

}  // namespace

void detail::suspendCurrent(std::coroutine_handle<> resumePoint, WaitState wait) {
    assert(current && "a wait was awaited outside a running sequence");
    if (!current) return;
    current->resumePoint = resumePoint;
    current->wait = std::move(wait);
    current->suspended = true;
}

SequenceRunner::~SequenceRunner() {
    stopAll();
    collect();
}

SequenceId SequenceRunner::start(Component& owner, Task task, const FrameTime& time) {
    if (!task.valid()) return 0;
    const SequenceId id = ++lastId_;
    Task::Handle root = task.release();
    entries_.push_back(Entry{id, Handle<Component>(&owner), &owner, root, root, {}, false});
    resume(entries_.size() - 1, time);
    return id;
}

void SequenceRunner::resume(std::size_t index, const FrameTime& time) {
    const SequenceId id = entries_[index].id;
    std::coroutine_handle<> point = entries_[index].resumePoint;
    Suspension s;
    Suspension* outer = std::exchange(current, &s);
    ++depth_;
    point.resume();
    --depth_;
    current = outer;
    // The vector may have grown while the sequence ran: find the entry again.
    for (auto& e : entries_) {
        if (e.id != id) continue;
        if (e.root.done()) {
            e.finished = true;
        } else if (s.suspended) {
            e.resumePoint = s.resumePoint;
            e.wait = anchor(std::move(s.wait), time);
        }
        break;
    }
    collect();
}

bool SequenceRunner::ready(const Entry& e, const FrameTime& t) const {
    switch (e.wait.kind) {
        case WaitKind::Seconds:
            return t.time + kTimeEpsilon >= e.wait.until;
        case WaitKind::RealSeconds:
            return t.unscaledTime + kTimeEpsilon >= e.wait.until;
        case WaitKind::Frame:
            return t.frameCount > e.wait.frame;
        case WaitKind::Until:
            return e.wait.condition && e.wait.condition();
        default:
            return false;
    }
}

void SequenceRunner::resumeFrameWaits(const FrameTime& time) {
    // Only sequences that existed before this pass run in it.
    std::vector<SequenceId> ids;
    ids.reserve(entries_.size());
    for (const auto& e : entries_) ids.push_back(e.id);
    for (SequenceId id : ids) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.id != id) continue;
            if (!e.finished && e.owner && ready(e, time)) resume(i, time);
            break;
        }
    }
}

void SequenceRunner::resumeKind(WaitKind kind, const FrameTime& time) {
    std::vector<SequenceId> ids;
    for (const auto& e : entries_) {
        if (!e.finished && e.wait.kind == kind) ids.push_back(e.id);
    }
    for (SequenceId id : ids) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id != id) continue;
            if (!entries_[i].finished && entries_[i].owner && entries_[i].wait.kind == kind) resume(i, time);
            break;
        }
    }
}

void SequenceRunner::stop(SequenceId id) {
    for (auto& e : entries_) {
        if (e.id == id) e.finished = true;
    }
    collect();
}

void SequenceRunner::stopOwnedBy(const Component* owner) {
    for (auto& e : entries_) {
        if (e.ownerPtr == owner) e.finished = true;
    }
    collect();
}

void SequenceRunner::stopAll() {
    for (auto& e : entries_) e.finished = true;
    collect();
}

void SequenceRunner::collect() {
    // A running coroutine frame cannot be destroyed: wait until no sequence is running.
    if (depth_ > 0) return;
    for (std::size_t i = 0; i < entries_.size();) {
        if (entries_[i].finished || !entries_[i].owner) {
            Task::Handle root = entries_[i].root;
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            root.destroy();
        } else {
            ++i;
        }
    }
}

}  // namespace q3d
