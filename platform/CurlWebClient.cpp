#include "platform/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <span>
#include <vector>

#include "engine/UrlPolicy.h"
#include "platform/UrlOpener.h"

namespace platform {
namespace {

using engine::WebFailure;

enum class BodyKind { Text, Image };

class CurlRequest final : public engine::WebRequest {
  public:
    bool isDone() const override { return done_; }
    WebFailure failure() const override { return failure_; }
    const std::string& text() const override { return text_; }
    std::shared_ptr<const engine::Image> image() const override { return image_; }

    void succeed(std::string text, std::shared_ptr<const engine::Image> image) {
        text_ = std::move(text);
        image_ = std::move(image);
        done_ = true;
    }
    void fail(WebFailure failure) {
        failure_ = failure;
        done_ = true;
    }

  private:
    std::string text_;
    std::shared_ptr<const engine::Image> image_;
    WebFailure failure_ = WebFailure::None;
    bool done_ = false;
};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct Transfer {
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::weak_ptr<CurlRequest> request;
    BodyKind kind = BodyKind::Text;
    size_t maxBytes = 0;
    std::string body;
    bool overCap = false;
};

// Called by curl with each piece of the body. Returning less than it was given aborts the
// transfer. Exceptions must not unwind through curl's C frames.
size_t receiveBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        transfer.overCap = true;
        return 0;
    }
    try {
        transfer.body.append(data, bytes);
    } catch (...) {
        return 0;
    }
    return bytes;
}

bool configure(Transfer& transfer, const std::string& url, const WebLimits& limits) {
    CURL* easy = transfer.easy.get();
    // Redirects must stay on http and https too; the address guard saw only the first address.
    const std::array results{
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects),
        // Refuses at once a body whose announced length is over the cap.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.maxBytes)),
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody),
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer),
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer),
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count())),
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.transferTimeout.count())),
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond),
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedTime.count())),
        // The game has other threads (sound); signals would land on any of them.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "WinterSandbox/1.0"),
    };
    return std::all_of(results.begin(), results.end(),
                       [](CURLcode code) { return code == CURLE_OK; });
}

WebFailure transportFailure(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return WebFailure::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS:
            return WebFailure::RefusedAddress;
        case CURLE_OPERATION_TIMEDOUT:
            return WebFailure::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return WebFailure::TooLarge;
        case CURLE_PARTIAL_FILE:
            return WebFailure::Truncated;
        default:
            return WebFailure::Connection;
    }
}

WebFailure statusFailure(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300 ? WebFailure::None : WebFailure::Status;
}

WebFailure decodeFailure(DecodedImage::Status status) {
    switch (status) {
        case DecodedImage::Status::Ok:
            return WebFailure::None;
        case DecodedImage::Status::TooLarge:
            return WebFailure::TooLarge;
        case DecodedImage::Status::Undecodable:
            break;
    }
    return WebFailure::Undecodable;
}

void deliver(Transfer& transfer, CurlRequest& request, int maxImageSide) {
    if (transfer.kind == BodyKind::Text) {
        request.succeed(std::move(transfer.body), nullptr);
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(transfer.body.data());
    DecodedImage decoded = decodeImage(std::span(bytes, transfer.body.size()), maxImageSide);
    if (WebFailure failure = decodeFailure(decoded.status); failure != WebFailure::None)
        request.fail(failure);
    else
        request.succeed({}, std::move(decoded.image));
}

void finish(Transfer& transfer, CURLcode code, int maxImageSide) {
    std::shared_ptr<CurlRequest> request = transfer.request.lock();
    if (!request) return;
    WebFailure failure = transfer.overCap ? WebFailure::TooLarge : transportFailure(code);
    if (failure == WebFailure::None) failure = statusFailure(transfer.easy.get());
    if (failure != WebFailure::None)
        request->fail(failure);
    else
        deliver(transfer, *request, maxImageSide);
}

bool initialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

}  // namespace

struct CurlWebClient::Impl {
    WebLimits limits;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    std::shared_ptr<engine::WebRequest> start(const std::string& url, BodyKind kind) {
        if (!engine::isAllowedWebAddress(url))
            return engine::failedWebRequest(WebFailure::RefusedAddress);
        if (!multi) return engine::failedWebRequest(WebFailure::Unavailable);
        auto transfer = std::make_unique<Transfer>();
        transfer->easy.reset(curl_easy_init());
        transfer->kind = kind;
        transfer->maxBytes = kind == BodyKind::Text ? limits.maxTextBytes : limits.maxImageBytes;
        if (!transfer->easy || !configure(*transfer, url, limits) ||
            curl_multi_add_handle(multi, transfer->easy.get()) != CURLM_OK)
            return engine::failedWebRequest(WebFailure::Connection);
        auto request = std::make_shared<CurlRequest>();
        transfer->request = request;
        transfers.push_back(std::move(transfer));
        return request;
    }

    void remove(const Transfer* transfer) {
        curl_multi_remove_handle(multi, transfer->easy.get());
        std::erase_if(transfers, [&](const auto& t) { return t.get() == transfer; });
    }

    void cancelAbandoned() {
        std::vector<const Transfer*> abandoned;
        for (const auto& t : transfers) {
            if (t->request.expired()) abandoned.push_back(t.get());
        }
        for (const Transfer* t : abandoned) remove(t);
    }

    void collectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with the handle's removal; take what is needed first.
            CURLcode code = message->data.result;
            char* privateData = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            auto* transfer = reinterpret_cast<Transfer*>(privateData);
            finish(*transfer, code, limits.maxImageSide);
            remove(transfer);
        }
    }
};

CurlWebClient::CurlWebClient(WebLimits limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    if (initialiseCurlOnce()) impl_->multi = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
    if (!impl_->multi) return;
    for (const auto& t : impl_->transfers) curl_multi_remove_handle(impl_->multi, t->easy.get());
    impl_->transfers.clear();
    curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<engine::WebRequest> CurlWebClient::getText(const std::string& url) {
    return impl_->start(url, BodyKind::Text);
}

std::shared_ptr<engine::WebRequest> CurlWebClient::getImage(const std::string& url) {
    return impl_->start(url, BodyKind::Image);
}

void CurlWebClient::poll() {
    if (!impl_->multi) return;
    impl_->cancelAbandoned();
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    impl_->collectFinished();
}

void CurlWebClient::waitForActivity(std::chrono::milliseconds timeout) {
    if (impl_->multi) curl_multi_poll(impl_->multi, nullptr, 0, int(timeout.count()), nullptr);
}

size_t CurlWebClient::activeTransfers() const {
    return impl_->transfers.size();
}

void installCurlServices() {
    // A peer that closes its end must not kill the game through SIGPIPE; curl asks for this
    // when signals are left to the application.
    std::signal(SIGPIPE, SIG_IGN);
    engine::services().installWebClient(std::make_unique<CurlWebClient>());
}

}  // namespace platform
