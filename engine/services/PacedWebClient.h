#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/services/Services.h"

namespace engine {

// Hands downloads to the game only at frames that its own time fixes, so that a headless run
// plays the same game whatever the network and the machine's speed. Downloads are numbered from
// 1 in the order the game asks for them; each arrives (is done) at one poll, the frame's first
// step.
class PacedWebClient final : public WebClient {
  public:
    enum class Pacing {
        AsFinished,   // in the window: at the first poll after it has finished
        AfterFrames,  // headless: kArrivalFrames polls after it was asked for, waited for then
        Listed,       // a recording played back: only where arriveAtNextPoll says
    };
    // Half a second of frames: about what the promotion takes on a phone connection.
    static constexpr int kArrivalFrames = 30;

    PacedWebClient(std::unique_ptr<WebClient> downloads, Pacing pacing);

    std::shared_ptr<WebRequest> getText(const std::string& url) override;
    std::shared_ptr<WebRequest> getImage(const std::string& url) override;
    void poll() override;
    // Lets the request arrive now, waiting for it.
    void finish(const WebRequest& request) override;

    void setPacing(Pacing pacing) { pacing_ = pacing; }
    // The download with this number arrives at the next poll, or the first one after the game
    // asks for it, whatever the pacing.
    void arriveAtNextPoll(int number) { listed_.insert(number); }
    // Hears the number of every download as it arrives, during the poll: a recording notes it.
    void setArrivalObserver(std::function<void(int number)> observer) {
        observer_ = std::move(observer);
    }
    // Asked for and not arrived yet; dropped ones no longer count.
    size_t waiting() const;

  private:
    class PacedRequest;
    struct Asked {
        int number = 0;
        long long duePoll = 0;
        std::weak_ptr<PacedRequest> request;
    };

    std::shared_ptr<WebRequest> ask(std::shared_ptr<WebRequest> download);
    bool due(const Asked& asked, const WebRequest& download) const;
    void arrive(PacedRequest& request, int number);

    std::unique_ptr<WebClient> downloads_;
    Pacing pacing_;
    std::vector<Asked> asked_;
    std::set<int> listed_;
    std::function<void(int)> observer_;
    int lastNumber_ = 0;
    long long polls_ = 0;
};

}  // namespace engine
