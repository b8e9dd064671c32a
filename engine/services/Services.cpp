/*
 * Keeps the back ends for downloads, links and advertising behind one object, with a silent
 * default in each slot the app has not filled. The constructor goes through reset(), and the
 * install functions swap null for a default, so the three pointers are set from construction on
 * and openUrl() and poll() use them unchecked. The platform and the advertising back end are tied
 * together: posing a platform replaces the provider, and installing null picks the one for the
 * current platform.
 */
#include "engine/services/Services.h"

#include <array>
#include <utility>

#include "engine/services/UrlPolicy.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

// Done from the moment it is made, so a caller that polls isDone() meets the failure at its first
// look and needs no separate path for a download that never started.
class FailedRequest final : public WebRequest {
  public:
    explicit FailedRequest(WebFailure failure) : failure_(failure) {}
    bool isDone() const override { return true; }
    WebFailure failure() const override { return failure_; }
    const std::string& text() const override { return empty_; }
    std::shared_ptr<const Image> image() const override { return nullptr; }

  private:
    WebFailure failure_;
    // text() returns a reference, so the empty body has to live as long as the request does.
    std::string empty_;
};

class NullWebClient final : public WebClient {
  public:
    std::shared_ptr<WebRequest> getText(const std::string&) override {
        return failedWebRequest(WebFailure::Unavailable);
    }
    std::shared_ptr<WebRequest> getImage(const std::string&) override {
        return failedWebRequest(WebFailure::Unavailable);
    }
};

class NullLinkOpener final : public LinkOpener {
  public:
    bool open(const std::string&) override { return false; }
};

std::unique_ptr<AdsProvider> adsFor(PlatformKind kind) {
    if (kind == PlatformKind::Android || kind == PlatformKind::IOS)
        return std::make_unique<TestAds>();
    return std::make_unique<NullAds>();
}

}  // namespace

// macOS defines __APPLE__ too; the TARGET_OS_IOS test is what sends it on to Other.
PlatformKind nativePlatform() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IOS
    return PlatformKind::IOS;
#elif defined(_WIN32)
    return PlatformKind::WindowsEditor;
#else
    return PlatformKind::Other;
#endif
}

std::optional<PlatformKind> parsePlatformKind(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PlatformKind>, 4> kNames{{
        {"android", PlatformKind::Android},
        {"ios", PlatformKind::IOS},
        {"editor", PlatformKind::WindowsEditor},
        {"other", PlatformKind::Other},
    }};
    for (const auto& [spelling, kind] : kNames) {
        // The match is exact and case-sensitive: "ios" is found, "iOS" gives nullopt.
        if (spelling == name) return kind;
    }
    return std::nullopt;
}

std::shared_ptr<WebRequest> failedWebRequest(WebFailure failure) {
    return std::make_shared<FailedRequest>(failure);
}

Services::Services() {
    reset();
}

Services::~Services() = default;

void Services::posePlatform(PlatformKind kind) {
    platform_ = kind;
    ads_ = adsFor(kind);
}

void Services::installWebClient(std::unique_ptr<WebClient> client) {
    // The old client is destroyed here, so a reference taken from web() earlier must not be used
    // afterwards. The same holds for the other two slots.
    web_ = client ? std::move(client) : std::make_unique<NullWebClient>();
}

void Services::installLinkOpener(std::unique_ptr<LinkOpener> opener) {
    links_ = opener ? std::move(opener) : std::make_unique<NullLinkOpener>();
}

void Services::installAds(std::unique_ptr<AdsProvider> ads) {
    ads_ = ads ? std::move(ads) : adsFor(platform_);
}

bool Services::openUrl(const std::string& url) {
    // The address check comes first and short-circuits, so the opener never sees a refused
    // address.
    return isAllowedWebAddress(url) && links_->open(url);
}

void Services::poll(float realDeltaSeconds) {
    web_->poll();
    links_->poll();
    ads_->poll(realDeltaSeconds);
}

void Services::reset() {
    installWebClient(nullptr);
    installLinkOpener(nullptr);
    // This has to set platform_ as well as the provider: during construction platform_ has no
    // value yet, and installAds(nullptr) would read it.
    posePlatform(nativePlatform());
}

Services& services() {
    static Services instance;
    return instance;
}

}  // namespace engine
