/*
 * Takes encoded bytes through a queue to one thread, which decodes and shrinks them. The caller
 * polls the returned job until it is done.
 */
#include "platform/ImageDecodeWorker.h"

#include <span>

namespace platform {

ImageDecodeWorker::ImageDecodeWorker(int maxSide, int shownSide)
    : maxSide_(maxSide), shownSide_(shownSide) {}

std::shared_ptr<ImageDecodeWorker::Job> ImageDecodeWorker::decode(std::string bytes) {
    auto job = std::make_shared<Job>();
    job->bytes_ = std::move(bytes);
    // The queue holds only a weak reference, so a dropped job is skipped.
    thread_.post([queued = std::weak_ptr(job), maxSide = maxSide_, shownSide = shownSide_] {
        // Holding the job keeps it alive while it is decoded, even if the game drops it.
        if (std::shared_ptr<Job> held = queued.lock()) run(*held, maxSide, shownSide);
    });
    return job;
}

void ImageDecodeWorker::run(Job& job, int maxSide, int shownSide) {
    const auto* data = reinterpret_cast<const uint8_t*>(job.bytes_.data());
    DecodedImage result = decodeImage(std::span(data, job.bytes_.size()), maxSide);
    // Swapping frees the encoded bytes before shrinking starts.
    std::string().swap(job.bytes_);
    if (result.status == DecodedImage::Status::Ok) {
        result.image = shrinkToFit(std::move(result.image), shownSide);
        if (!result.image) result.status = DecodedImage::Status::Undecodable;
    }
    job.result_ = std::move(result);
    // Must come last: the release store makes result_ visible to whoever sees isDone().
    job.done_.store(true, std::memory_order_release);
}

}  // namespace platform
