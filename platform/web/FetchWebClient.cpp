/*
 * Carries out downloads as numbered transfers: the browser does the fetching and decoding, and
 * this side keeps a list that poll() walks to ask how each one stands. A text is finished by its
 * first copied body. A picture crosses twice, first as a file whose header is checked here, then
 * as pixels after the browser has decoded it. A transfer that leaves the list is also forgotten by
 * id on the browser's side.
 */
#include "platform/web/FetchWebClient.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/services/UrlPolicy.h"
#include "platform/ImageHeader.h"
#include "platform/PendingWebRequest.h"

// The browser's half, in FetchWebClient.js.
extern "C" {
void webFetchStart(int id, const char* url, double maxBytes, double headersTimeoutMs,
                   double transferTimeoutMs, double lowSpeedBytesPerSecond, double lowSpeedSeconds);
void webFetchDecode(int id, int shownSide);
int webFetchOutcome(int id);
void webFetchSize(int id, int* bytesWidthHeight);
void webFetchCopy(int id, void* into);
void webFetchForget(int id);
}

// The guard, for the address that the browser's redirects end at.
extern "C" EMSCRIPTEN_KEEPALIVE int webAddressAllowed(const char* address) {
    return engine::isAllowedWebAddress(address) ? 1 : 0;
}

namespace platform {
namespace {

using engine::WebFailure;

// What FetchWebClient.js reports of a transfer: still running, done, or from 2 on one of these
// failures, in the order of its list of outcomes.
constexpr int kRunning = 0;
constexpr int kDone = 1;
constexpr std::array kFailures{
    WebFailure::Connection, WebFailure::Timeout,        WebFailure::TooLarge,    WebFailure::Status,
    WebFailure::Truncated,  WebFailure::RefusedAddress, WebFailure::Undecodable,
};

enum class BodyKind { Text, Image };

struct Transfer {
    int id = 0;
    // Weak, so that a transfer does not keep its request alive: once the caller has dropped it,
    // advance() reports the transfer as finished and poll() forgets it.
    std::weak_ptr<PendingWebRequest> request;
    BodyKind kind = BodyKind::Text;
    bool decoding = false;  // the body went back to the browser to be decoded
};

struct Held {
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
};

// What the browser holds for the transfer now: its body, or once decoded its pixels.
Held take(int id) {
    std::array<int, 3> size{};
    // The size comes first because the buffer must exist before the browser copies into it; an
    // empty body skips the copy.
    webFetchSize(id, size.data());
    Held held{std::vector<uint8_t>(static_cast<size_t>(size[0])), size[1], size[2]};
    if (!held.bytes.empty()) webFetchCopy(id, held.bytes.data());
    return held;
}

double milliseconds(std::chrono::milliseconds duration) {
    return static_cast<double>(duration.count());
}

}  // namespace

struct FetchWebClient::Impl {
    explicit Impl(WebLimits l) : limits(l) {}

    WebLimits limits;
    std::vector<Transfer> transfers;
    int lastId = 0;

    std::shared_ptr<engine::WebRequest> start(const std::string& url, BodyKind kind) {
        // A refused address gets a failed request at once: no id is used and nothing joins the
        // list.
        if (!engine::isAllowedWebAddress(url))
            return engine::failedWebRequest(WebFailure::RefusedAddress);
        size_t maxBytes = kind == BodyKind::Text ? limits.maxTextBytes : limits.maxImageBytes;
        auto request = std::make_shared<PendingWebRequest>();
        Transfer transfer{++lastId, request, kind};
        // The connect limit is handed over as the time allowed for the headers.
        webFetchStart(transfer.id, url.c_str(), static_cast<double>(maxBytes),
                      milliseconds(limits.connectTimeout), milliseconds(limits.transferTimeout),
                      static_cast<double>(limits.lowSpeedBytesPerSecond),
                      static_cast<double>(limits.lowSpeedTime.count()));
        transfers.push_back(transfer);
        return request;
    }

    // False while the transfer goes on.
    bool advance(Transfer& transfer) {
        std::shared_ptr<PendingWebRequest> request = transfer.request.lock();
        if (!request) return true;
        int outcome = webFetchOutcome(transfer.id);
        if (outcome == kRunning) return false;
        if (outcome != kDone) {
            // Failures start at 2: outcome 2 gives index 0, Connection, and 8 gives index 6,
            // Undecodable.
            request->fail(kFailures.at(static_cast<size_t>(outcome - kDone - 1)));
            return true;
        }
        Held held = take(transfer.id);
        if (transfer.kind == BodyKind::Text) {
            request->succeed(std::string(held.bytes.begin(), held.bytes.end()), nullptr);
            return true;
        }
        // The second time a picture is done, take() has brought pixels with their width and
        // height, no longer the file.
        if (transfer.decoding) {
            auto image = std::make_shared<engine::Image>(
                engine::Image{held.width, held.height, std::move(held.bytes)});
            request->succeed({}, std::move(image));
            return true;
        }
        // The sense turns round here: decodeLater() is true while decoding goes on, and then the
        // transfer has to stay in the list.
        return !decodeLater(transfer, held.bytes, *request);
    }

    // Pictures that the desktop would refuse before decoding are refused here too.
    bool decodeLater(Transfer& transfer, std::span<const uint8_t> body,
                     PendingWebRequest& request) const {
        HeaderCheck header = checkImageHeader(body, limits.maxImageSide);
        if (header.status != ImageStatus::Ok) {
            request.fail(header.status == ImageStatus::TooLarge ? WebFailure::TooLarge
                                                                : WebFailure::Undecodable);
            return false;
        }
        webFetchDecode(transfer.id, limits.shownImageSide);
        // Without this mark the next finished outcome would send the decoded pixels through the
        // header check as if they were a file.
        transfer.decoding = true;
        return true;
    }

    void forgetAll() {
        // Ids go to the browser before the list is cleared, since the list is where they are kept.
        for (const Transfer& transfer : transfers) webFetchForget(transfer.id);
        transfers.clear();
    }
};

FetchWebClient::FetchWebClient(WebLimits limits) : impl_(std::make_unique<Impl>(limits)) {}

FetchWebClient::~FetchWebClient() {
    impl_->forgetAll();
}

std::shared_ptr<engine::WebRequest> FetchWebClient::getText(const std::string& url) {
    return impl_->start(url, BodyKind::Text);
}

std::shared_ptr<engine::WebRequest> FetchWebClient::getImage(const std::string& url) {
    return impl_->start(url, BodyKind::Image);
}

void FetchWebClient::poll() {
    std::erase_if(impl_->transfers, [this](Transfer& transfer) {
        if (!impl_->advance(transfer)) return false;
        webFetchForget(transfer.id);
        return true;
    });
}

}  // namespace platform
