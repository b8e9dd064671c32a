#include "platform/ImageDecodeWorker.h"

#include <SDL.h>

#include <span>

namespace platform {

ImageDecodeWorker::ImageDecodeWorker(int maxSide, int shownSide)
    : maxSide_(maxSide), shownSide_(shownSide) {
    thread_ = std::thread([this] { run(); });
}

ImageDecodeWorker::~ImageDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::shared_ptr<ImageDecodeWorker::Job> ImageDecodeWorker::decode(std::string bytes) {
    auto job = std::make_shared<Job>();
    job->bytes_ = std::move(bytes);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void ImageDecodeWorker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ImageDecodeWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (queue_.empty()) idle_.notify_all();
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        // Holding the job keeps it alive while it is decoded, even if the game drops it.
        std::shared_ptr<Job> job = queue_.front().lock();
        queue_.pop_front();
        if (!job) continue;
        busy_ = true;
        lock.unlock();
        const auto* data = reinterpret_cast<const uint8_t*>(job->bytes_.data());
        DecodedImage result = decodeImage(std::span(data, job->bytes_.size()), maxSide_);
        std::string().swap(job->bytes_);
        if (result.status == DecodedImage::Status::Ok) {
            result.image = shrinkToFit(std::move(result.image), shownSide_);
            if (!result.image) result.status = DecodedImage::Status::Undecodable;
        }
        job->result_ = std::move(result);
        job->done_.store(true, std::memory_order_release);
        lock.lock();
        busy_ = false;
    }
    // SDL keeps per-thread data (its error text) that it frees by itself only for its own threads.
    SDL_TLSCleanup();
}

}  // namespace platform
