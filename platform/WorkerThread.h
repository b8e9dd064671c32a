#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A thread of its own that runs the jobs posted to it one after another, for work that must not
// hold up a frame. A job shares with the game's thread only what it was given.
class WorkerThread {
  public:
    WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Waits for the job being run, if any; the queued ones are dropped.
    ~WorkerThread();

    void post(std::function<void()> job);
    // Blocks until every queued job is done: for tests and loops without frames.
    void waitUntilIdle();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
