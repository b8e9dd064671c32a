// The page's WorkerThread. A page served over plain http on the local network is no secure
// context, so it cannot share memory with Web Workers: jobs run on the page's one thread instead,
// in the slice that the main loop leaves after each frame. A burst of jobs (the sprites a scene
// prepares) is spread over frames rather than holding one up.
// The header's thread state stays unused here.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "platform/WorkerThread.h"
#pragma clang diagnostic pop

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/web/WorkerSlices.h"

namespace platform {
namespace {

struct LiveWorker {
    const WorkerThread* worker;
    std::function<bool()> runNextJob;  // false when it had none
};

std::vector<LiveWorker>& liveWorkers() {
    static std::vector<LiveWorker> workers;
    return workers;
}

}  // namespace

WorkerThread::WorkerThread() {
    liveWorkers().push_back({this, [this] {
                                 if (queue_.empty()) return false;
                                 run();
                                 return true;
                             }});
}

WorkerThread::~WorkerThread() {
    std::erase_if(liveWorkers(), [this](const LiveWorker& live) { return live.worker == this; });
}

void WorkerThread::post(std::function<void()> job) {
    queue_.push_back(std::move(job));
}

namespace {

// A job of steps: each run does one, and puts the job back at the head of its queue until done.
struct Stepped {
    std::deque<std::function<void()>>* queue;
    std::function<bool()> step;
    void operator()() {
        if (!step()) queue->push_front(*this);
    }
};

}  // namespace

void WorkerThread::postInSteps(std::function<bool()> step) {
    queue_.push_back(Stepped{&queue_, std::move(step)});
}

void WorkerThread::waitUntilIdle() {
    while (!queue_.empty()) run();
}

// One job: the next one queued.
void WorkerThread::run() {
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    job();
}

namespace {

// The next job of the oldest worker that has one; false when none has.
bool runOneJob() {
    // By index, and the runner copied: a job may make or end a worker.
    for (size_t i = 0; i < liveWorkers().size(); ++i) {
        std::function<bool()> runNextJob = liveWorkers()[i].runNextJob;
        if (runNextJob()) return true;
    }
    return false;
}

}  // namespace

void runWorkerJobs(double deadline) {
    while (runOneJob() && emscripten_get_now() < deadline) {
    }
}

}  // namespace platform
