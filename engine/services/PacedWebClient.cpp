/*
 * Wraps another web client and holds back its results until a chosen poll. A request starts its
 * download at once, and the caller gets a wrapper that looks unfinished until poll() or finish()
 * lets it arrive. The list of open requests holds weak pointers, so dropping the wrapper ends the
 * wait.
 */
#include "engine/services/PacedWebClient.h"

#include <algorithm>

namespace engine {

// The download as the game sees it: not done until it has arrived. Dropping it drops the
// download, which cancels it.
class PacedWebClient::PacedRequest final : public WebRequest {
  public:
    explicit PacedRequest(std::shared_ptr<WebRequest> download) : download_(std::move(download)) {}

    bool isDone() const override { return arrived_; }
    WebFailure failure() const override {
        // None before the arrival means only that nothing is known yet, so isDone() has to be
        // asked first.
        return arrived_ ? download_->failure() : WebFailure::None;
    }
    const std::string& text() const override { return arrived_ ? download_->text() : empty_; }
    std::shared_ptr<const Image> image() const override {
        return arrived_ ? download_->image() : nullptr;
    }

    const WebRequest& download() const { return *download_; }
    void arrive() { arrived_ = true; }

  private:
    std::shared_ptr<WebRequest> download_;
    bool arrived_ = false;
    // text() returns a reference, so it needs a string that lives as long as the request.
    std::string empty_;
};

PacedWebClient::PacedWebClient(std::unique_ptr<WebClient> downloads, Pacing pacing)
    : downloads_(std::move(downloads)), pacing_(pacing) {}

std::shared_ptr<WebRequest> PacedWebClient::getText(const std::string& url) {
    return ask(downloads_->getText(url));
}

std::shared_ptr<WebRequest> PacedWebClient::getImage(const std::string& url) {
    return ask(downloads_->getImage(url));
}

std::shared_ptr<WebRequest> PacedWebClient::ask(std::shared_ptr<WebRequest> download) {
    auto request = std::make_shared<PacedRequest>(std::move(download));
    // Asked after 10 polls, a request is due at poll 40. The due poll is stored under every
    // pacing, so setPacing() can switch while requests are open.
    asked_.push_back({++lastNumber_, polls_ + kArrivalFrames, request});
    return request;
}

bool PacedWebClient::due(const Asked& asked, const WebRequest& download) const {
    if (listed_.contains(asked.number)) return true;
    switch (pacing_) {
        case Pacing::AsFinished:
            return download.isDone();
        case Pacing::AfterFrames:
            return polls_ >= asked.duePoll;
        case Pacing::Listed:
            return false;
    }
    return false;
}

void PacedWebClient::poll() {
    downloads_->poll();
    ++polls_;
    // Arrivals keep the order in which the game asked, so that the observer hears them so.
    std::erase_if(asked_, [this](const Asked& asked) {
        std::shared_ptr<PacedRequest> request = asked.request.lock();
        if (!request) return true;
        if (!due(asked, request->download())) return false;
        arrive(*request, asked.number);
        return true;
    });
}

void PacedWebClient::finish(const WebRequest& request) {
    std::erase_if(asked_, [&](const Asked& asked) {
        std::shared_ptr<PacedRequest> held = asked.request.lock();
        // A request that has already arrived is no longer in the list, so finishing it again does
        // nothing.
        if (held.get() != &request) return false;
        arrive(*held, asked.number);
        return true;
    });
}

void PacedWebClient::arrive(PacedRequest& request, int number) {
    // Completes the download before the wrapper reports it done, as due() can say yes to one still
    // running.
    downloads_->finish(request.download());
    request.arrive();
    listed_.erase(number);
    // The observer must not ask for a download: poll() or finish() is still going through asked_
    // here.
    if (observer_) observer_(number);
}

size_t PacedWebClient::waiting() const {
    return size_t(std::count_if(asked_.begin(), asked_.end(),
                                [](const Asked& asked) { return !asked.request.expired(); }));
}

}  // namespace engine
