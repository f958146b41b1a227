#pragma once
// Timed sequences: C++20 coroutines that read like the game's "wait 0.3 s, then ..." steps.
//
//   Task Spinner::spin() {
//       co_await waitSeconds(0.3);   // first frame at or after 0.3 s of scaled time
//       co_await nextFrame();
//       co_await otherTask();        // runs another sequence inline, resumes when it ends
//   }
//
// A Task does nothing until a component starts it (Component::startSequence) or another
// Task awaits it. The runner owns started tasks and destroys them when their owner is
// disabled or destroyed, or when stopped by id.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace q3d {

using SequenceId = std::uint64_t;

enum class WaitKind { None, Seconds, RealSeconds, Frame, EndOfFrame, FixedStep, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;               // Seconds/RealSeconds: the time to reach
    std::uint64_t frame = 0;          // Frame: the frame counter to pass
    std::function<bool()> condition;  // Until
};

class Task {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a Task runs it inline; the awaiting sequence resumes when it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() noexcept {}

  private:
    Handle handle_;
};

namespace detail {
// Records what the running sequence waits for; called by the awaiters below.
void suspendCurrent(std::coroutine_handle<> resumePoint, WaitState wait);

struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { suspendCurrent(h, std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled game time (stops while the time scale is 0).
detail::WaitAwaiter waitSeconds(double seconds);
// Unscaled time (keeps running while the game is paused by time scale 0).
detail::WaitAwaiter waitSecondsRealtime(double seconds);
detail::WaitAwaiter nextFrame();
detail::WaitAwaiter endOfFrame();
detail::WaitAwaiter nextFixedStep();
detail::WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace q3d
