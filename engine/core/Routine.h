#pragma once

#include <coroutine>
#include <memory>

namespace engine {

// Shared between a running routine and the Routine objects that watch it.
struct RoutineState {
    bool finished = false;
    bool stopRequested = false;
};

// The return type of a timed routine: `Task fall() { co_await wait(0.4f); ... }`. It starts only
// when handed to Component::startRoutine.
class Task {
  public:
    struct promise_type {
        double wakeAt = 0;                        // scaled time at which a wait ends
        long long wakeFrame = 0;                  // frame at which a nextFrame() ends
        std::shared_ptr<RoutineState> waitingOn;  // a routine this one waits for
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

// What startRoutine returns: asks whether the routine still runs and stops it. Can be awaited from
// another routine to wait until it ends.
class Routine {
  public:
    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const { return state_ && !state_->finished && !state_->stopRequested; }
    void stop() {
        if (state_) state_->stopRequested = true;
    }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
double scaledClock();
long long frameCounter();
}  // namespace detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wakeAt = detail::scaledClock() + seconds;
        h.promise().wakeFrame = detail::frameCounter() + 1;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wakeAt = 0;
        h.promise().wakeFrame = detail::frameCounter() + 1;
    }
    void await_resume() const noexcept {}
};

struct WaitRoutine {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept { return !target || target->finished; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wakeAt = 0;
        h.promise().wakeFrame = detail::frameCounter() + 1;
        h.promise().waitingOn = target;
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled time (resumes in the first frame at or after it).
inline WaitSeconds wait(float seconds) {
    return {seconds};
}
// Waits until the next frame.
inline WaitFrame nextFrame() {
    return {};
}
inline WaitRoutine operator co_await(const Routine& r) {
    return {r.state()};
}

}  // namespace engine
