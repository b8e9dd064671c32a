#include "platform/ImageDecodeWorker.h"

#include <span>

namespace platform {

ImageDecodeWorker::ImageDecodeWorker(int maxSide, int shownSide, std::chrono::milliseconds budget)
    : maxSide_(maxSide), shownSide_(shownSide), budget_(budget) {}

std::shared_ptr<ImageDecodeWorker::Job> ImageDecodeWorker::decode(std::string bytes) {
    auto job = std::make_shared<Job>();
    job->bytes_ = std::move(bytes);
    // The worker outlives every job it runs: destroying it waits for the one running.
    thread_.post([this, queued = std::weak_ptr(job)] {
        // Holding the job keeps it alive while it is decoded, even if the game drops it.
        if (std::shared_ptr<Job> held = queued.lock()) run(*held);
    });
    return job;
}

void ImageDecodeWorker::run(Job& job) const {
    const auto* data = reinterpret_cast<const uint8_t*>(job.bytes_.data());
    DecodeBudget budget{.deadline = std::chrono::steady_clock::now() + budget_,
                        .stop = thread_.stopToken()};
    DecodedImage result = decodeImage(std::span(data, job.bytes_.size()), maxSide_, budget);
    std::string().swap(job.bytes_);
    if (result.status == DecodedImage::Status::Ok)
        result.image = shrinkToFit(std::move(result.image), shownSide_);
    // The formats decoded in one call cannot be stopped midway; past the budget they fail all
    // the same.
    bool late = budget.stop.stop_requested() || std::chrono::steady_clock::now() > budget.deadline;
    if (result.status == DecodedImage::Status::Ok && (!result.image || late))
        result = {DecodedImage::Status::Undecodable, nullptr};
    job.result_ = std::move(result);
    job.done_.store(true, std::memory_order_release);
}

}  // namespace platform
