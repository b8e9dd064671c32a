#pragma once

namespace platform {

// Runs the jobs posted to WorkerThreads, the oldest worker's first: at least one, so that frames
// longer than their slice do not starve the workers, then more while emscripten_get_now() is
// before `deadline` (milliseconds). A job is never cut short, so the last may end after it.
void runWorkerJobs(double deadline);

}  // namespace platform
