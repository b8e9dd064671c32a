#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace platform {

// A thread of its own that runs the jobs posted to it one after another, for work that must not
// hold up a frame. A job shares with the game's thread only what it was given.
class WorkerThread {
  public:
    WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Asks the job being run to stop (see stopToken) and waits for it; the queued ones are
    // dropped.
    ~WorkerThread();

    void post(std::function<void()> job);
    // A job done a step at a time: `step` runs until it returns true. Here the steps follow one
    // another; where jobs share the game's thread between frames (the page), one runs at a time,
    // so that a long job holds no frame up.
    void postInSteps(std::function<bool()> step);
    // Blocks until every queued job is done: the hook by which tests, and loops without frames,
    // wait for the worker instead of counting frames.
    void waitUntilIdle();
    // Asked to stop once the worker is being destroyed. A long job checks it and ends early, so
    // that closing the game never waits for it.
    std::stop_token stopToken() const { return stop_.get_token(); }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::stop_source stop_;
    std::thread thread_;
};

}  // namespace platform
