#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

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

// A job in steps runs until a step says it is done, before the jobs posted after it.
TEST(WorkerThreadTest, AJobInStepsRunsUntilItsLastStep) {
    WorkerThread worker;
    std::vector<int> ran;  // written on the worker, read after it is idle
    int steps = 0;
    worker.postInSteps([&] {
        ran.push_back(++steps);
        return steps == 4;
    });
    worker.post([&] { ran.push_back(0); });
    worker.waitUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 0}));
}

// A job in steps that would never end gives up once its worker goes.
TEST(WorkerThreadTest, DestroyingTheWorkerEndsAJobInSteps) {
    std::promise<void> started;
    {
        WorkerThread worker;
        worker.postInSteps([&, first = true]() mutable {
            if (std::exchange(first, false)) started.set_value();
            return false;
        });
        started.get_future().wait();
    }
    SUCCEED() << "the worker was joined";
}

}  // namespace
}  // namespace platform
