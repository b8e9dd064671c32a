#include "platform/WorkerThread.h"

#include <SDL.h>

namespace platform {

WorkerThread::WorkerThread() {
    thread_ = std::thread([this] { run(); });
}

WorkerThread::~WorkerThread() {
    stop_.request_stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WorkerThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThread::postInSteps(std::function<bool()> step) {
    post([step = std::move(step), stop = stopToken()] {
        while (!step() && !stop.stop_requested()) {
        }
    });
}

void WorkerThread::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void WorkerThread::run() {
    // The work here can wait; the frames drawn meanwhile cannot.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex_);
    while (true) {
        if (queue_.empty()) idle_.notify_all();
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes here, off the game's thread
        lock.lock();
        busy_ = false;
    }
    // SDL keeps per-thread data (its error text) that it frees by itself only for its own threads.
    SDL_TLSCleanup();
}

}  // namespace platform
