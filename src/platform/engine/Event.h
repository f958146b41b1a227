#pragma once
// Multicast delegate. Subscribing or unsubscribing from inside a call is safe: a listener
// removed during a call is not called afterwards; one added during a call waits for the next.
#include <functional>
#include <vector>

namespace q3d {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    int subscribe(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener), false});
        return lastId_;
    }

    void unsubscribe(int id) {
        for (auto& e : entries_) {
            if (e.id == id) e.removed = true;
        }
        if (depth_ == 0) compact();
    }

    void invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            Listener fn = entries_[i].fn;  // the entry may move if a listener subscribes
            fn(args...);
        }
        if (--depth_ == 0) compact();
    }

    bool empty() const {
        for (const auto& e : entries_) {
            if (!e.removed) return false;
        }
        return true;
    }
    void clear() {
        for (auto& e : entries_) e.removed = true;
        if (depth_ == 0) compact();
    }

  private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace q3d
