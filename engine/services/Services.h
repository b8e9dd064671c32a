#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/Sprite.h"
#include "engine/services/Ads.h"

namespace engine {

// The kinds of platform the game tells apart: the two phone platforms, the development
// environment on Windows, and everything else (desktop Linux, macOS).
enum class PlatformKind { Android, IOS, WindowsEditor, Other };

// What this build runs on, decided at compile time.
PlatformKind nativePlatform();
// "android", "ios", "editor" or "other", as the command line spells them.
std::optional<PlatformKind> parsePlatformKind(std::string_view name);

// Why a download ended without a result.
enum class WebFailure {
    None,
    Unavailable,     // no web back end is installed
    RefusedAddress,  // fails the address guard (also after a redirect), or too many redirects
    Connection,      // refused, unreachable, TLS trouble
    BrokenResponse,  // the answer is not HTTP: an HTTP/0.9 reply, a garbage status line
    Timeout,
    TooLarge,  // body over the cap, or a picture over the pixel cap
    Status,    // the server answered with something other than 2xx
    Truncated,
    Undecodable,  // the picture is not a PNG, JPEG, GIF or BMP that decodes
};

// One download. Poll isDone() once per frame; the result is there once it is done without error.
class WebRequest {
  public:
    virtual ~WebRequest() = default;
    virtual bool isDone() const = 0;
    bool hasError() const { return failure() != WebFailure::None; }
    virtual WebFailure failure() const = 0;
    // The body of a text download; empty until it is done, or on error.
    virtual const std::string& text() const = 0;
    // The decoded pixels of a picture download; null until it is done, or on error.
    virtual std::shared_ptr<const Image> image() const = 0;
};

// A request that has already ended with the given failure.
std::shared_ptr<WebRequest> failedWebRequest(WebFailure failure);

// Starts downloads. Dropping every reference to a request cancels it.
class WebClient {
  public:
    virtual ~WebClient() = default;
    virtual std::shared_ptr<WebRequest> getText(const std::string& url) = 0;
    virtual std::shared_ptr<WebRequest> getImage(const std::string& url) = 0;
    // Moves transfers along without blocking; once per frame.
    virtual void poll() {}
    // Blocks until the request, one of this client's, is done: for headless runs, which wait for
    // a download at a frame fixed by the game's time, and for tests. Every download ends, by its
    // timeouts at the latest.
    virtual void finish(const WebRequest&) {}
};

// Opens an address in the platform's browser or store.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // False when the address is refused or the browser cannot be started.
    virtual bool open(const std::string& url) = 0;
    virtual void poll() {}
};

// The process-wide platform services. Until the app installs real back ends, downloads fail at
// once, links are refused and no advertisement loads, so tests run without any of them.
class Services {
  public:
    Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services();

    PlatformKind platform() const { return platform_; }
    // Plays the given platform (from --platform) and picks the advertising back end for it:
    // the test back end for Android and iOS, nothing elsewhere. Installs made before are kept,
    // except the advertising one.
    void posePlatform(PlatformKind kind);

    WebClient& web() { return *web_; }
    LinkOpener& links() { return *links_; }
    AdsProvider& ads() { return *ads_; }
    // A null argument puts the default back end back (silent; for advertising, the platform's).
    void installWebClient(std::unique_ptr<WebClient> client);
    void installLinkOpener(std::unique_ptr<LinkOpener> opener);
    void installAds(std::unique_ptr<AdsProvider> ads);

    // Opens an http or https address; anything else is refused (false) and nothing starts.
    bool openUrl(const std::string& url);

    // Once per frame from the app's loop, with the frame's real (unscaled) time.
    void poll(float realDeltaSeconds);

    // Back to the native platform and the silent back ends.
    void reset();

  private:
    PlatformKind platform_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<AdsProvider> ads_;
};

Services& services();

}  // namespace engine
