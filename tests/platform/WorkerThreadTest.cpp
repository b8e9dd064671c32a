#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace platform {
namespace {

// A job that would run for ever is told to stop when its worker goes, so that closing the game
// never waits for it.
TEST(WorkerThreadTest, DestroyingTheWorkerStopsTheJobItIsRunning) {
    std::promise<void> started;
    bool stoppedWhenAsked = false;  // written by the job before the worker is joined
    {
        WorkerThread worker;
        worker.post([&, stop = worker.stopToken()] {
            started.set_value();
            std::mutex mutex;
            std::unique_lock lock(mutex);
            std::condition_variable_any never;
            // Only a worker that never asks makes the test wait this long, and fail.
            never.wait_for(lock, stop, std::chrono::minutes(1), [] { return false; });
            stoppedWhenAsked = stop.stop_requested();
        });
        started.get_future().wait();
    }
    EXPECT_TRUE(stoppedWhenAsked);
}

}  // namespace
}  // namespace platform
