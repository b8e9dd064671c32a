#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "platform/ImageDecoder.h"
#include "platform/WorkerThread.h"

namespace platform {

// Decodes downloaded pictures on a thread of its own, so that a large picture never holds up a
// frame. The game's thread hands the bytes over and later picks the pixels up; nothing else is
// shared between the two.
class ImageDecodeWorker {
  public:
    // One picture on its way; only the game's thread calls these.
    class Job {
      public:
        bool isDone() const { return done_.load(std::memory_order_acquire); }
        // The decoded picture; valid once isDone().
        const DecodedImage& result() const { return result_; }

      private:
        friend class ImageDecodeWorker;
        std::string bytes_;
        DecodedImage result_;  // written by the worker before done_ is set
        std::atomic<bool> done_ = false;
    };

    // Pictures over maxSide are refused; the ones over shownSide are scaled down to it, so that
    // turning them into a texture costs the game's thread little. A decode that takes longer
    // than `budget` is given up as a failed picture.
    // Destroying the worker stops the picture being decoded, if any, and drops the rest.
    ImageDecodeWorker(int maxSide, int shownSide, std::chrono::milliseconds budget);

    // Queues the bytes. Dropping every reference to the job before it starts skips it.
    std::shared_ptr<Job> decode(std::string bytes);
    // Blocks until every queued picture is done: for tests and loops without frames.
    void waitUntilIdle() { thread_.waitUntilIdle(); }

  private:
    void run(Job& job) const;

    int maxSide_;
    int shownSide_;
    std::chrono::milliseconds budget_;
    WorkerThread thread_;
};

}  // namespace platform
