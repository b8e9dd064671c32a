#include "platform/CurlWebClient.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <vector>

#include "engine/services/UrlPolicy.h"
#include "platform/CertificateStore.h"
#include "platform/ImageDecodeWorker.h"
#include "platform/PendingWebRequest.h"

namespace platform {
namespace {

using engine::WebFailure;

enum class BodyKind { Text, Image };

using CurlRequest = PendingWebRequest;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct Transfer {
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::weak_ptr<CurlRequest> request;
    BodyKind kind = BodyKind::Text;
    size_t maxBytes = 0;
    size_t maxBytesPerPoll = 0;
    size_t bytesThisPoll = 0;
    bool paused = false;   // until the next poll, once this poll's bytes are in
    bool waiting = false;  // for the certificate store, before it is handed to curl
    std::string body;
    bool overCap = false;
    long redirects = 0;
};

// A downloaded picture with the worker.
struct PendingDecode {
    std::weak_ptr<CurlRequest> request;
    std::shared_ptr<ImageDecodeWorker::Job> job;
};

// Room for the whole body at once when its length is announced: growing a picture of megabytes
// piece by piece would copy it again and again, each time in one long frame.
void reserveAnnounced(Transfer& transfer) {
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0 && size_t(length) <= transfer.maxBytes) transfer.body.reserve(size_t(length));
}

// Called by curl with each piece of the body. Returning less than it was given aborts the
// transfer. Exceptions must not unwind through curl's C frames.
size_t receiveBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Curl keeps the piece and hands it over again once the transfer goes on.
    if (transfer.bytesThisPoll >= transfer.maxBytesPerPoll) {
        transfer.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    transfer.bytesThisPoll += bytes;
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        transfer.overCap = true;
        return 0;
    }
    try {
        if (transfer.body.empty()) reserveAnnounced(transfer);
        transfer.body.append(data, bytes);
    } catch (...) {
        return 0;
    }
    return bytes;
}

bool configure(Transfer& transfer, const std::string& url, const WebLimits& limits) {
    CURL* easy = transfer.easy.get();
    // Redirects are followed here, not by curl, so that every address passes the guard.
    const std::array results{
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        // Refuses at once a body whose announced length is over the cap.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.maxBytes)),
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody),
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer),
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer),
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count())),
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.transferTimeout.count())),
        curl_easy_setopt(easy, CURLOPT_MAX_RECV_SPEED_LARGE, curl_off_t(limits.maxBytesPerSecond)),
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 8 * 1024L),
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
        // Every address has passed the guard, so an unsupported protocol can only be an answer
        // that is not HTTP, which curl takes for HTTP/0.9.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
            return WebFailure::BrokenResponse;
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

long responseStatus(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Where a redirect answer points, made absolute by curl; empty for any other answer.
std::string redirectTarget(CURL* easy) {
    long status = responseStatus(easy);
    if (status < 300 || status >= 400) return {};
    char* location = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    return location ? location : "";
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

// A redirect still standing at the end was refused by the guard or came one too many.
WebFailure failureOf(const Transfer& transfer, CURLcode code) {
    if (transfer.overCap) return WebFailure::TooLarge;
    if (WebFailure failure = transportFailure(code); failure != WebFailure::None) return failure;
    CURL* easy = transfer.easy.get();
    if (!redirectTarget(easy).empty()) return WebFailure::RefusedAddress;
    long status = responseStatus(easy);
    return status >= 200 && status < 300 ? WebFailure::None : WebFailure::Status;
}

void deliverDecoded(CurlRequest& request, const DecodedImage& decoded) {
    if (WebFailure failure = decodeFailure(decoded.status); failure != WebFailure::None)
        request.fail(failure);
    else
        request.succeed({}, decoded.image);
}

// OpenSSL would clean up after itself at exit, before the web client, which lives in a static,
// frees the certificate store and lets its worker thread end; its memory goes with the process.
bool initialiseCurlOnce() {
    static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1 &&
                                    curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

}  // namespace

struct CurlWebClient::Impl {
    explicit Impl(WebLimits l)
        : limits(l), decoder(l.maxImageSide, l.shownImageSide, l.decodeBudget) {}

    WebLimits limits;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::vector<PendingDecode> decodes;
    CertificateStore certificates;
    ImageDecodeWorker decoder;

    std::shared_ptr<engine::WebRequest> start(const std::string& url, BodyKind kind) {
        if (!engine::isAllowedWebAddress(url))
            return engine::failedWebRequest(WebFailure::RefusedAddress);
        if (!multi) return engine::failedWebRequest(WebFailure::Unavailable);
        auto transfer = std::make_unique<Transfer>();
        transfer->easy.reset(curl_easy_init());
        transfer->kind = kind;
        transfer->maxBytes = kind == BodyKind::Text ? limits.maxTextBytes : limits.maxImageBytes;
        transfer->maxBytesPerPoll = limits.maxBytesPerPoll;
        if (!transfer->easy || !configure(*transfer, url, limits) || !admit(*transfer))
            return engine::failedWebRequest(WebFailure::Connection);
        auto request = std::make_shared<CurlRequest>();
        transfer->request = request;
        transfers.push_back(std::move(transfer));
        return request;
    }

    // Hands the transfer to curl once the certificate store is there, so that no transfer, nor a
    // redirect of it to https, makes curl read the store on the game's thread.
    bool admit(Transfer& transfer) {
        transfer.waiting = !certificates.ready();
        if (transfer.waiting) return true;
        return certificates.configure(transfer.easy.get()) &&
               curl_multi_add_handle(multi, transfer.easy.get()) == CURLM_OK;
    }

    void admitWaiting() {
        if (!certificates.ready()) return;
        std::vector<const Transfer*> refused;
        for (const auto& t : transfers) {
            if (t->waiting && !admit(*t)) refused.push_back(t.get());
        }
        for (const Transfer* t : refused) {
            if (auto request = t->request.lock()) request->fail(WebFailure::Connection);
            remove(t);
        }
    }

    bool anyWaiting() const {
        return std::any_of(transfers.begin(), transfers.end(),
                           [](const auto& t) { return t->waiting; });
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

    // A new poll: every transfer may take in its share again.
    void resumePaused() {
        for (const auto& t : transfers) {
            t->bytesThisPoll = 0;
            if (!t->paused) continue;
            t->paused = false;
            curl_easy_pause(t->easy.get(), CURLPAUSE_CONT);
        }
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
            if (!followRedirect(*transfer, code)) {
                finish(*transfer, code);
                remove(transfer);
            }
        }
    }

    // Starts the transfer again at the address a redirect names, if it passes the guard; false
    // when the answer was no redirect.
    bool followRedirect(Transfer& transfer, CURLcode code) {
        if (code != CURLE_OK || transfer.overCap) return false;
        std::string next = redirectTarget(transfer.easy.get());
        if (next.empty() || transfer.redirects >= limits.maxRedirects ||
            !engine::isAllowedWebAddress(next))
            return false;
        CURL* easy = transfer.easy.get();
        curl_multi_remove_handle(multi, easy);
        transfer.body.clear();
        ++transfer.redirects;
        return curl_easy_setopt(easy, CURLOPT_URL, next.c_str()) == CURLE_OK && admit(transfer);
    }

    // A text is there at once; a picture goes to the worker first.
    void finish(Transfer& transfer, CURLcode code) {
        std::shared_ptr<CurlRequest> request = transfer.request.lock();
        if (!request) return;
        if (WebFailure failure = failureOf(transfer, code); failure != WebFailure::None)
            request->fail(failure);
        else if (transfer.kind == BodyKind::Text)
            request->succeed(std::move(transfer.body), nullptr);
        else
            decodes.push_back({request, decoder.decode(std::move(transfer.body))});
    }

    void collectDecoded() {
        std::erase_if(decodes, [](const PendingDecode& pending) {
            std::shared_ptr<CurlRequest> request = pending.request.lock();
            if (!request) return true;  // dropped: the worker skips it unless it has begun
            if (!pending.job->isDone()) return false;
            deliverDecoded(*request, pending.job->result());
            return true;
        });
    }
};

CurlWebClient::CurlWebClient(WebLimits limits) : impl_(std::make_unique<Impl>(limits)) {
    if (!initialiseCurlOnce()) return;
    impl_->multi = curl_multi_init();
    impl_->certificates.load();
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
    impl_->admitWaiting();
    impl_->resumePaused();
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    impl_->collectFinished();
    impl_->collectDecoded();
}

void CurlWebClient::waitForActivity(std::chrono::milliseconds timeout) {
    if (impl_->multi) curl_multi_poll(impl_->multi, nullptr, 0, int(timeout.count()), nullptr);
}

// Every transfer ends by its timeouts at the latest, and every decode by its budget.
void CurlWebClient::finish(const engine::WebRequest& request) {
    constexpr std::chrono::milliseconds kWait{10};
    while (!request.isDone() && activeTransfers() > 0) {
        if (impl_->anyWaiting())
            impl_->certificates.waitUntilReady();
        else if (!impl_->transfers.empty())
            waitForActivity(kWait);
        else
            impl_->decoder.waitUntilIdle();
        poll();
    }
}

size_t CurlWebClient::activeTransfers() const {
    return impl_->transfers.size() + impl_->decodes.size();
}

std::unique_ptr<CurlWebClient> openCurlWebClient(WebLimits limits) {
    // A peer that closes its end must not kill the game through SIGPIPE; curl asks for this
    // when signals are left to the application.
    std::signal(SIGPIPE, SIG_IGN);
    return std::make_unique<CurlWebClient>(limits);
}

}  // namespace platform
