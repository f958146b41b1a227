#pragma once
// Owns the timed sequences of every component and resumes them at their points in the
// frame. Internal to the engine; components use Component::startSequence.
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Task.h"

namespace q3d {

class Component;
struct FrameTime;

class SequenceRunner {
  public:
    ~SequenceRunner();

    SequenceId start(Component& owner, Task task, const FrameTime& time);
    void stop(SequenceId id);
    void stopOwnedBy(const Component* owner);
    void stopAll();

    // Resumes every sequence whose wait of the given kinds is over.
    void resumeFrameWaits(const FrameTime& time);           // Seconds, RealSeconds, Frame, Until
    void resumeKind(WaitKind kind, const FrameTime& time);  // EndOfFrame or FixedStep

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        SequenceId id;
        Handle<Component> owner;
        const Component* ownerPtr;
        Task::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitState wait;
        bool finished = false;
    };
    bool ready(const Entry& e, const FrameTime& time) const;
    void resume(std::size_t index, const FrameTime& time);
    void collect();

    std::vector<Entry> entries_;
    SequenceId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace q3d
