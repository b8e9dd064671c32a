#include "engine/services/PacedWebClient.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Pacing = PacedWebClient::Pacing;
constexpr int kDue = PacedWebClient::kArrivalFrames;

// A download that ends when the test says, or when a headless frame waits for it.
class FakeDownload final : public WebRequest {
  public:
    bool isDone() const override { return done; }
    WebFailure failure() const override { return WebFailure::None; }
    const std::string& text() const override { return body; }
    std::shared_ptr<const Image> image() const override { return nullptr; }

    bool done = false;
    bool waitedFor = false;
    std::string body = "winter";
};

class FakeDownloads final : public WebClient {
  public:
    std::shared_ptr<WebRequest> getText(const std::string&) override { return ask(); }
    std::shared_ptr<WebRequest> getImage(const std::string&) override { return ask(); }
    void finish(const WebRequest& request) override {
        for (const auto& weak : asked) {
            auto download = weak.lock();
            if (download.get() != &request || download->done) continue;
            download->done = true;
            download->waitedFor = true;
        }
    }
    std::shared_ptr<FakeDownload> ask() {
        auto download = std::make_shared<FakeDownload>();
        asked.push_back(download);
        return download;
    }
    std::vector<std::weak_ptr<FakeDownload>> asked;
};

class PacedWebClientTest : public ::testing::Test {
  protected:
    explicit PacedWebClientTest(Pacing pacing = Pacing::AfterFrames)
        : client(std::unique_ptr<WebClient>(downloads), pacing) {
        client.setArrivalObserver([this](int number) { arrivals.push_back(number); });
    }
    void polls(int count) {
        for (int i = 0; i < count; ++i) client.poll();
    }
    std::shared_ptr<FakeDownload> download(int number) {
        return downloads->asked.at(size_t(number - 1)).lock();
    }

    FakeDownloads* downloads = new FakeDownloads;  // owned by the client
    PacedWebClient client;
    std::vector<int> arrivals;
};

// Headless, a download arrives a fixed number of frames after it was asked for: held when it
// finished sooner, waited for when it has not.
TEST_F(PacedWebClientTest, HeadlessEachArrivesAFixedNumberOfFramesAfterItWasAskedFor) {
    auto quick = client.getText("https://example.com/quick");
    download(1)->done = true;
    polls(1);
    auto slow = client.getImage("https://example.com/slow");
    polls(kDue - 2);
    EXPECT_FALSE(quick->isDone());
    EXPECT_EQ(quick->text(), "") << "nothing of it before it arrives";
    polls(1);
    EXPECT_TRUE(quick->isDone());
    EXPECT_EQ(quick->text(), "winter");
    EXPECT_FALSE(download(1)->waitedFor);
    EXPECT_FALSE(slow->isDone());
    polls(1);
    EXPECT_TRUE(slow->isDone());
    EXPECT_TRUE(download(2)->waitedFor);
    EXPECT_EQ(arrivals, (std::vector<int>{1, 2}));
    EXPECT_EQ(client.waiting(), 0u);
}

// A scenario's `arrive N` brings a download in at the next frame, sooner than the rule.
TEST_F(PacedWebClientTest, NamedItArrivesAtTheNextFrame) {
    auto request = client.getText("https://example.com/named");
    client.arriveAtNextPoll(1);
    polls(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(download(1)->waitedFor);
}

// Finished by hand, a download arrives at once, waited for.
TEST_F(PacedWebClientTest, AFinishedRequestArrivesAtOnce) {
    auto request = client.getImage("https://example.com/finished");
    client.finish(*request);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(download(1)->waitedFor);
    EXPECT_EQ(arrivals, std::vector<int>{1});
}

class WindowPacingTest : public PacedWebClientTest {
  protected:
    WindowPacingTest() : PacedWebClientTest(Pacing::AsFinished) {}
};

// In the window a download arrives at the first frame after it finished, and the observer (a
// recording) hears which.
TEST_F(WindowPacingTest, EachArrivesAtTheFrameAfterItFinished) {
    auto first = client.getText("https://example.com/first");
    auto second = client.getText("https://example.com/second");
    polls(3);
    download(2)->done = true;
    EXPECT_FALSE(second->isDone());
    polls(1);
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(arrivals, std::vector<int>{2});
    EXPECT_FALSE(download(2)->waitedFor);
}

class ListedPacingTest : public PacedWebClientTest {
  protected:
    ListedPacingTest() : PacedWebClientTest(Pacing::Listed) {}
};

// Played back, a recording's download arrives at the frame it names, finished or not, and never
// without one.
TEST_F(ListedPacingTest, EachArrivesOnlyWhereTheRecordingSays) {
    auto named = client.getText("https://example.com/named");
    auto unnamed = client.getText("https://example.com/unnamed");
    download(2)->done = true;
    polls(2 * kDue);
    EXPECT_FALSE(named->isDone());
    EXPECT_FALSE(unnamed->isDone());
    client.arriveAtNextPoll(1);
    polls(1);
    EXPECT_TRUE(named->isDone());
    EXPECT_TRUE(download(1)->waitedFor);
    EXPECT_FALSE(unnamed->isDone());
    EXPECT_EQ(arrivals, std::vector<int>{1});
}

// Dropping a request drops its download, which cancels it.
TEST_F(PacedWebClientTest, ADroppedRequestDropsItsDownload) {
    client.getText("https://example.com/dropped");
    EXPECT_TRUE(downloads->asked.at(0).expired());
    EXPECT_EQ(client.waiting(), 0u);
    polls(kDue);
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
}  // namespace engine
