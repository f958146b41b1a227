#pragma once
// Up to `size` connections of one kind, opened on first need and lent to one transaction at a
// time; a borrower waits while all are lent.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kova {

template <class Connection>
class ConnectionPool {
  public:
    using Open = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t size, Open open) : size_(size), open_(std::move(open)) {}

    // An idle connection, or a new one while fewer than size exist. Throws what open throws.
    std::unique_ptr<Connection> take() {
        {
            std::unique_lock lock(mutex_);
            available_.wait(lock, [this] { return !idle_.empty() || opened_ < size_; });
            if (!idle_.empty()) {
                auto c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
            ++opened_;
        }
        try {
            return open_();
        } catch (...) {
            forget();
            throw;
        }
    }

    void give(std::unique_ptr<Connection> c) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(c));
        }
        available_.notify_one();
    }

    // A lent connection that is gone for good (broken, or its replacement failed to open).
    void forget() {
        {
            std::lock_guard lock(mutex_);
            --opened_;
        }
        available_.notify_one();
    }

  private:
    const std::size_t size_;
    Open open_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t opened_ = 0;
};

}  // namespace kova
