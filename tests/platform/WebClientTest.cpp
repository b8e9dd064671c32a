#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "platform/CurlWebClient.h"
#include "platform/ImageDecodeWorker.h"
#include "platform/ImageDecoder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestPictures.h"

namespace platform::testing {
namespace {

using engine::WebFailure;
using engine::WebRequest;
using Status = DecodedImage::Status;

// ---- pictures made in memory -------------------------------------------------------------

// The bytes with `insert` placed before the last `fromEnd` bytes.
std::string insertedBefore(std::string bytes, size_t fromEnd, const std::string& insert) {
    return bytes.insert(bytes.size() - fromEnd, insert);
}

// A 3 x 2 PNG with one more chunk right after its header (the checksum is not checked first).
std::string pngWithChunkAfterHeader(const std::string& type, const std::string& data) {
    constexpr size_t kAfterHeader = 8 + 25;
    std::string chunk = bigEndian(uint32_t(data.size()), 4) + type + data + bigEndian(0, 4);
    return encodePattern(3, 2, Encoding::Png).insert(kAfterHeader, chunk);
}

// A baseline frame header with three components.
std::string jpegFrameHeader(uint16_t width, uint16_t height) {
    return std::string("\xff\xc0", 2) + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) +
           bigEndian(width, 2) + "\x03" + std::string(9, '\x01');
}

// A 5 x 4 JPEG with bytes placed right after its frame header segment.
std::string jpegWithAfterFrameHeader(const std::string& insert) {
    std::string jpeg = encodePattern(5, 4, Encoding::Jpeg);
    size_t frameHeader = jpeg.find("\xff\xc0");
    size_t length = size_t(uint8_t(jpeg[frameHeader + 2])) << 8 | uint8_t(jpeg[frameHeader + 3]);
    return jpeg.insert(frameHeader + 2 + length, insert);
}

// A BMP header whose pixels are a wrapped picture of the given kind (4 JPEG, 5 PNG).
std::string bmpWrapping(uint32_t compression) {
    return "BM" + std::string(12, '\0') + littleEndian(40, 4) + littleEndian(2, 4) +
           littleEndian(2, 4) + littleEndian(1, 2) + littleEndian(0, 2) +
           littleEndian(compression, 4) + std::string(20, '\0');
}

// ---- the decoder on its own --------------------------------------------------------------

TEST(ImageDecoderTest, LosslessFormatsKeepEveryPixelAndAlpha) {
    for (Encoding encoding : {Encoding::Png, Encoding::Bmp}) {
        SCOPED_TRACE(encoding == Encoding::Png ? "png" : "bmp");
        DecodedImage decoded = decodeImage(bytesOf(encodePattern(3, 2, encoding)));
        ASSERT_EQ(decoded.status, Status::Ok);
        EXPECT_EQ(decoded.image->width, 3);
        EXPECT_EQ(decoded.image->height, 2);
        EXPECT_EQ(decoded.image->rgba, patternRgba(3, 2));
    }
}

TEST(ImageDecoderTest, GifDecodesAfterItsBlocksAreWalked) {
    const std::string gif = tinyGif();
    ASSERT_EQ(gif.size(), 35u);
    DecodedImage decoded = decodeImage(bytesOf(gif));
    ASSERT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.image->width, 1);
    EXPECT_EQ(decoded.image->height, 1);
}

std::string readPicture(const std::string& name) {
    std::ifstream file(std::string(SOURCE_ROOT) + "/tests/platform/pictures/" + name,
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Our GIF decoder against SDL_image's on good files: the same pixels, transparency included.
TEST(ImageDecoderTest, GifsDecodeAsSdlDecodesThem) {
    for (const char* name :
         {"plain.gif", "interlaced.gif", "transparent.gif", "wide-palette.gif", "animated.gif"}) {
        SCOPED_TRACE(name);
        std::string gif = readPicture(name);
        ASSERT_FALSE(gif.empty());
        DecodedImage ours = decodeImage(bytesOf(gif));
        ASSERT_EQ(ours.status, Status::Ok);
        SDL_RWops* source = SDL_RWFromConstMem(gif.data(), int(gif.size()));
        SDL_Surface* loaded = IMG_LoadGIF_RW(source);
        SDL_RWclose(source);
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* sdl = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_EQ(ours.image->width, sdl->w);
        ASSERT_EQ(ours.image->height, sdl->h);
        std::vector<uint8_t> expected;
        for (int y = 0; y < sdl->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(sdl->pixels) + y * sdl->pitch;
            expected.insert(expected.end(), row, row + sdl->w * 4);
        }
        EXPECT_EQ(ours.image->rgba, expected);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(loaded);
    }
}

// SDL_image's GIF decoder writes out of bounds on this frame off the screen with its data cut;
// ours reads it safely and refuses it for its missing pixels.
TEST(ImageDecoderTest, AGifThatBreaksSdlsDecoderIsRefusedSafely) {
    const std::string gif("GIF89a\x01\0\x01\0\x01\x01\0,AD\x09\0;\0\x04\0\0\x02|\xff", 27);
    DecodedImage decoded = decodeImage(bytesOf(gif));
    EXPECT_EQ(decoded.status, Status::Undecodable);
    EXPECT_EQ(decoded.image, nullptr);
}

// None of a picture cut short or damaged is shown: no grey or first-colour rest under what could
// be read.
TEST(ImageDecoderTest, TruncatedOrDamagedPicturesAreFailedPictures) {
    const std::string jpeg = encodePattern(32, 32, Encoding::Jpeg);
    const std::string png = encodePattern(32, 32, Encoding::Png);
    const std::string gif = readPicture("plain.gif");
    std::string flippedPng = png;
    flippedPng[png.size() / 2] = char(~flippedPng[png.size() / 2]);
    const std::pair<const char*, std::string> cases[] = {
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"jpeg without its end marker", jpeg.substr(0, jpeg.size() - 2)},
        {"progressive jpeg cut after its first scans", progressiveJpeg(32, 32, 50).substr(0, 900)},
        {"gif cut in its pixels", gif.substr(0, gif.size() - 8)},
        {"gif whose codes end after one pixel of four", tinyGif(2)},
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"png with a damaged byte", flippedPng},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        DecodedImage decoded = decodeImage(bytesOf(bytes));
        EXPECT_EQ(decoded.status, Status::Undecodable);
        EXPECT_EQ(decoded.image, nullptr);
    }
}

// Every scan of a progressive JPEG costs a pass over the picture: a file of a thousand is given up
// at the scan limit, and so is a decode past its deadline or one asked to stop.
TEST(ImageDecoderTest, AThousandScansAMissedDeadlineOrAStopEndTheDecodeAsAFailedPicture) {
    EXPECT_EQ(decodeImage(bytesOf(progressiveJpeg(16, 16, kMaxJpegScans))).status, Status::Ok);
    const std::string jpeg = progressiveJpeg(16, 16, 1000);
    DecodeBudget allowed;
    allowed.maxScans = 1000;
    ASSERT_EQ(decodeImage(bytesOf(jpeg), kMaxImageSide, allowed).status, Status::Ok);
    EXPECT_EQ(decodeImage(bytesOf(jpeg)).status, Status::Undecodable);
    DecodeBudget late = allowed;
    late.deadline = std::chrono::steady_clock::time_point{};
    EXPECT_EQ(decodeImage(bytesOf(jpeg), kMaxImageSide, late).status, Status::Undecodable);
    std::stop_source closing;
    closing.request_stop();
    DecodeBudget stopped = allowed;
    stopped.stop = closing.get_token();
    EXPECT_EQ(decodeImage(bytesOf(jpeg), kMaxImageSide, stopped).status, Status::Undecodable);
}

// The worker gives up a picture not ready within its budget, in every format: the ones decoded in
// one call as well as a JPEG, which stops midway.
TEST(ImageDecodeWorkerTest, APictureNotReadyWithinTheBudgetIsAFailedPicture) {
    for (const std::string& picture :
         {encodePattern(3, 2, Encoding::Png), encodePattern(3, 2, Encoding::Bmp),
          encodePattern(3, 2, Encoding::Jpeg), tinyGif()}) {
        ImageDecodeWorker late(kMaxImageSide, 640, std::chrono::milliseconds(-1));
        ImageDecodeWorker inTime(kMaxImageSide, 640, std::chrono::minutes(1));
        auto lateJob = late.decode(picture);
        auto job = inTime.decode(picture);
        late.waitUntilIdle();
        inTime.waitUntilIdle();
        EXPECT_EQ(lateJob->result().status, Status::Undecodable);
        EXPECT_EQ(job->result().status, Status::Ok);
    }
}

TEST(ImageDecoderTest, JpegDecodesToItsSize) {
    DecodedImage decoded = decodeImage(bytesOf(encodePattern(5, 4, Encoding::Jpeg)));
    ASSERT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.image->width, 5);
    EXPECT_EQ(decoded.image->height, 4);
    EXPECT_EQ(decoded.image->rgba.size(), 5u * 4u * 4u);
}

// Headers alone: a picture announcing more than the cap is refused before decoding, in every
// format, and broken or empty data is refused without a crash.
TEST(ImageDecoderTest, RefusesOversizedAndBrokenDataFromTheHeader) {
    const std::string png = "\x89PNG\r\n\x1a\n" + bigEndian(13, 4) + "IHDR";
    const std::string wholePng = encodePattern(3, 2, Encoding::Png);
    const std::string jpegApp0 =
        std::string("\xff\xd8\xff\xe0", 4) + bigEndian(16, 2) + std::string(14, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        Status expected;
    };
    const std::vector<Case> cases = {
        {"png too wide", png + bigEndian(5000, 4) + bigEndian(1, 4), Status::TooLarge},
        {"png too tall", png + bigEndian(1, 4) + bigEndian(4097, 4), Status::TooLarge},
        {"png zero width", png + bigEndian(0, 4) + bigEndian(1, 4), Status::Undecodable},
        {"png cut after header", encodePattern(3, 2, Encoding::Png).substr(0, 40),
         Status::Undecodable},
        {"gif too wide", "GIF89a" + littleEndian(5000, 2) + littleEndian(1, 2), Status::TooLarge},
        {"bmp too tall (top-down rows)",
         "BM" + std::string(12, '\0') + littleEndian(40, 4) + littleEndian(1, 4) +
             littleEndian(uint32_t(-5000), 4),
         Status::TooLarge},
        {"jpeg frame after another segment",
         jpegApp0 + std::string("\xff\xc0", 2) + bigEndian(17, 2) + "\x08" + bigEndian(1, 2) +
             bigEndian(5000, 2) + std::string(10, '\0'),
         Status::TooLarge},
        {"jpeg without frame header", jpegApp0 + std::string("\xff\xda", 2), Status::Undecodable},
        // Later headers that claim more than the first one: the decoders allocate for them.
        {"gif image block 65535 x 65535 on a 1 x 1 screen", tinyGif(65535), Status::TooLarge},
        {"gif bomb after an extension",
         insertedBefore(tinyGif(65535), 16, std::string("\x21\xf9\x04\0\0\0\0\0", 8)),
         Status::TooLarge},
        {"gif with stray bytes between its blocks",
         insertedBefore(tinyGif(65535), 16, std::string(5, '\0')), Status::Undecodable},
        {"jpeg frame header after stray bytes between segments",
         jpegWithAfterFrameHeader("stray" + jpegFrameHeader(6000, 4)), Status::TooLarge},
        {"gif whose first frame has no pixels", tinyGif(0), Status::Undecodable},
        // The decoder reads past the end of the data unawares and can go round for ever.
        {"png without its end chunk", wholePng.substr(0, wholePng.size() - 12),
         Status::Undecodable},
        {"png whose last checksum is cut", wholePng.substr(0, wholePng.size() - 2),
         Status::Undecodable},
        // Only the JPEG decoder may see what passed as a JPEG, never the SVG one.
        {"svg behind a jpeg's start",
         "\xff\xd8<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>" +
             jpegFrameHeader(8, 8),
         Status::Undecodable},
        {"png animation frame over the cap",
         pngWithChunkAfterHeader("fcTL", bigEndian(0, 4) + bigEndian(5000, 4) + bigEndian(2, 4) +
                                             std::string(14, '\0')),
         Status::TooLarge},
        {"png second header over the cap",
         pngWithChunkAfterHeader("IHDR",
                                 bigEndian(3, 4) + bigEndian(9000, 4) + std::string(5, '\0')),
         Status::TooLarge},
        {"jpeg second frame header after the first scan",
         insertedBefore(encodePattern(5, 4, Encoding::Jpeg), 2, jpegFrameHeader(6000, 4)),
         Status::TooLarge},
        {"bmp wrapping a png", bmpWrapping(5), Status::Undecodable},
        {"text", "these are not the pixels you are looking for", Status::Undecodable},
        {"empty", "", Status::Undecodable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage decoded = decodeImage(bytesOf(c.bytes));
        EXPECT_EQ(decoded.status, c.expected);
        EXPECT_EQ(decoded.image, nullptr);
    }
}

TEST(ImageDecoderTest, LargePicturesShrinkToTheShownSizeKeepingTheirShape) {
    auto image = [](int width, int height) {
        auto made = std::make_shared<engine::Image>();
        made->width = width;
        made->height = height;
        made->rgba.assign(size_t(width) * size_t(height) * 4, 200);
        return made;
    };
    std::shared_ptr<const engine::Image> fits = image(4, 2);
    EXPECT_EQ(shrinkToFit(fits, 4), fits);  // the same pixels, not a copy
    struct Case {
        int width, height, maxSide, expectedWidth, expectedHeight;
    };
    for (const Case& c :
         {Case{4096, 4096, 1024, 1024, 1024}, Case{4096, 2048, 1024, 1024, 512},
          Case{3000, 1000, 1024, 1024, 341}, Case{5, 3, 4, 4, 2}, Case{1, 4000, 1024, 1, 1024}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto shrunk = shrinkToFit(image(c.width, c.height), c.maxSide);
        ASSERT_NE(shrunk, nullptr);
        EXPECT_EQ(shrunk->width, c.expectedWidth);
        EXPECT_EQ(shrunk->height, c.expectedHeight);
        ASSERT_EQ(shrunk->rgba.size(), size_t(c.expectedWidth) * size_t(c.expectedHeight) * 4);
        EXPECT_EQ(shrunk->rgba.front(), 200);  // an even colour stays even
        EXPECT_EQ(shrunk->rgba.back(), 200);
    }
}

TEST(ImageDecoderTest, HalvingAveragesEachBlock) {
    auto image = std::make_shared<engine::Image>();
    image->width = 4;
    image->height = 2;
    // Left block black and white, right block all grey.
    for (uint8_t v : {0, 255, 100, 100, 255, 0, 100, 100})
        image->rgba.insert(image->rgba.end(), 4, v);
    auto shrunk = shrinkToFit(image, 2);
    ASSERT_EQ(shrunk->width, 2);
    ASSERT_EQ(shrunk->height, 1);
    EXPECT_EQ(shrunk->rgba, (std::vector<uint8_t>{128, 128, 128, 128, 100, 100, 100, 100}));
}

// ---- downloads against a server on loopback ----------------------------------------------

const std::string kText = "Merry winter!\nPOCETAK!!!https://example.com/KRAJ!!!";

// Under the text cap, with no two pieces alike, so that a piece lost or repeated shows.
const std::string& largeText() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; t.size() < 60'000; ++i) t += std::to_string(i) + ' ';
        return t;
    }();
    return text;
}

std::map<std::string, LoopbackReply> routes() {
    WebLimits defaults;
    std::string overTextCap(defaults.maxTextBytes + 1, 'x');
    return {
        {"/text", httpReply(200, kText)},
        {"/large-text", httpReply(200, largeText())},
        {"/redirect-to-text", redirectReply("/text")},
        {"/picture.png", httpReply(200, encodePattern(3, 2, Encoding::Png))},
        {"/picture.bmp", httpReply(200, encodePattern(3, 2, Encoding::Bmp))},
        {"/missing", httpReply(404, "not here")},
        {"/server-error", httpReply(500, kText)},
        {"/text-over-cap-announced", httpReply(200, overTextCap)},
        // No length given: the body runs until the connection closes.
        {"/text-over-cap-streamed",
         {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + overTextCap, false}},
        {"/picture-over-cap-announced",
         {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(defaults.maxImageBytes + 1) +
              "\r\nConnection: close\r\n\r\n",
          false}},
        {"/picture-too-wide.png",
         httpReply(200, encodePattern(kMaxImageSide + 1, 1, Encoding::Png))},
        {"/garbage.png", httpReply(200, "<html>a web page, not a picture</html>")},
        {"/truncated",
         {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten..", false}},
        {"/slow", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", true}},
        {"/redirect-to-file", redirectReply("file:///etc/passwd")},
        {"/redirect-to-ftp", redirectReply("ftp://127.0.0.1/promotion.txt")},
        {"/redirect-loop", redirectReply("/redirect-loop")},
        {"/redirect-with-user", redirectReply("http://user:secret@127.0.0.1/text")},
        {"/redirect-with-user-only", redirectReply("http://winter@127.0.0.1/text")},
        {"/http09", {"Merry winter, and no status line at all\r\n", false}},
        {"/garbage-status", {"WINTER/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", false}},
    };
}

class WebClientTest : public ::testing::Test {
  protected:
    WebClientTest() { setenv("no_proxy", "127.0.0.1", 1); }

    std::shared_ptr<WebRequest> finish(std::shared_ptr<WebRequest> request) {
        client.finish(*request);
        EXPECT_TRUE(request->isDone());
        return request;
    }
    // "{server}" and "{closed}" stand for the test server and a port nobody listens on.
    std::string address(std::string pattern) const {
        for (auto [token, port] :
             {std::pair{"{server}", server.port()}, std::pair{"{closed}", closedPort.port()}}) {
            if (pattern.starts_with(token))
                pattern.replace(0, std::string_view(token).size(),
                                "http://127.0.0.1:" + std::to_string(port));
        }
        return pattern;
    }

    LoopbackServer server{routes()};
    LoopbackClosedPort closedPort;
    CurlWebClient client{testLimits()};
};

TEST_F(WebClientTest, TextArrivesAlsoThroughARedirect) {
    for (const char* path : {"{server}/text", "{server}/redirect-to-text"}) {
        SCOPED_TRACE(path);
        auto request = finish(client.getText(address(path)));
        EXPECT_FALSE(request->hasError());
        EXPECT_EQ(request->text(), kText);
        EXPECT_EQ(request->image(), nullptr);
    }
}

TEST_F(WebClientTest, PicturesArriveDecoded) {
    for (const char* path : {"{server}/picture.png", "{server}/picture.bmp"}) {
        SCOPED_TRACE(path);
        auto request = finish(client.getImage(address(path)));
        ASSERT_FALSE(request->hasError());
        ASSERT_NE(request->image(), nullptr);
        EXPECT_EQ(request->image()->width, 3);
        EXPECT_EQ(request->image()->rgba, patternRgba(3, 2));
    }
}

TEST_F(WebClientTest, PicturesLargerThanShownArriveScaledDown) {
    WebLimits limits = testLimits();
    limits.shownImageSide = 2;
    CurlWebClient shrinking(limits);
    auto request = shrinking.getImage(address("{server}/picture.png"));
    shrinking.finish(*request);
    ASSERT_FALSE(request->hasError());
    EXPECT_EQ(request->image()->width, 2);
    EXPECT_EQ(request->image()->height, 1);
}

// A body many times the share of one poll arrives whole, spread over as many polls.
TEST_F(WebClientTest, ALargeBodyIsTakenInAShareAPoll) {
    WebLimits limits = testLimits();
    limits.maxBytesPerPoll = 1;  // one piece a poll
    limits.maxBytesPerSecond = 1 << 30;
    CurlWebClient sharing(limits);
    auto request = sharing.getText(address("{server}/large-text"));
    // The transfer's timeouts end the loop, whatever happens.
    int polls = 0;
    for (; !request->isDone(); ++polls) {
        sharing.poll();
        sharing.waitForActivity(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(request->hasError());
    EXPECT_EQ(request->text(), largeText());
    // Curl hands the body over in pieces of up to 8 KiB.
    EXPECT_GE(polls, int(largeText().size() / (8 * 1024)));
}

TEST_F(WebClientTest, NothingIsDoneBeforeItsAnswerArrives) {
    auto request = client.getText(address("{server}/slow"));
    client.poll();
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->hasError());
    EXPECT_EQ(client.activeTransfers(), 1u);
}

TEST_F(WebClientTest, ADroppedRequestIsCancelled) {
    client.getText(address("{server}/slow"));
    client.poll();
    EXPECT_EQ(client.activeTransfers(), 0u);
}

enum class Kind { Text, Image };

struct FailureCase {
    const char* name;
    Kind kind;
    const char* address;
    WebFailure expected;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class WebFailureTest : public WebClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebFailureTest, EndsAsAnErrorWithoutAResult) {
    const FailureCase& c = GetParam();
    std::string url = address(c.address);
    auto request = finish(c.kind == Kind::Text ? client.getText(url) : client.getImage(url));
    EXPECT_TRUE(request->hasError());
    EXPECT_EQ(request->failure(), c.expected);
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(request->image(), nullptr);
    EXPECT_EQ(client.activeTransfers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, WebFailureTest,
    ::testing::Values(
        FailureCase{"RefusedPort", Kind::Text, "{closed}/text", WebFailure::Connection},
        FailureCase{"SlowServer", Kind::Text, "{server}/slow", WebFailure::Timeout},
        FailureCase{"NotFound", Kind::Text, "{server}/missing", WebFailure::Status},
        FailureCase{"ServerError", Kind::Text, "{server}/server-error", WebFailure::Status},
        FailureCase{"NotFoundPicture", Kind::Image, "{server}/missing", WebFailure::Status},
        FailureCase{"TruncatedBody", Kind::Text, "{server}/truncated", WebFailure::Truncated},
        FailureCase{"TextOverCapAnnounced", Kind::Text, "{server}/text-over-cap-announced",
                    WebFailure::TooLarge},
        FailureCase{"TextOverCapStreamed", Kind::Text, "{server}/text-over-cap-streamed",
                    WebFailure::TooLarge},
        FailureCase{"PictureOverCapAnnounced", Kind::Image, "{server}/picture-over-cap-announced",
                    WebFailure::TooLarge},
        FailureCase{"PictureOverPixelCap", Kind::Image, "{server}/picture-too-wide.png",
                    WebFailure::TooLarge},
        FailureCase{"GarbagePicture", Kind::Image, "{server}/garbage.png", WebFailure::Undecodable},
        FailureCase{"RedirectToFile", Kind::Text, "{server}/redirect-to-file",
                    WebFailure::RefusedAddress},
        FailureCase{"RedirectToFtp", Kind::Text, "{server}/redirect-to-ftp",
                    WebFailure::RefusedAddress},
        FailureCase{"RedirectLoop", Kind::Text, "{server}/redirect-loop",
                    WebFailure::RefusedAddress},
        FailureCase{"RedirectWithPassword", Kind::Text, "{server}/redirect-with-user",
                    WebFailure::RefusedAddress},
        FailureCase{"RedirectWithUserName", Kind::Image, "{server}/redirect-with-user-only",
                    WebFailure::RefusedAddress},
        FailureCase{"Http09Answer", Kind::Text, "{server}/http09", WebFailure::BrokenResponse},
        FailureCase{"GarbageStatusLine", Kind::Image, "{server}/garbage-status",
                    WebFailure::BrokenResponse},
        FailureCase{"FileAddress", Kind::Text, "file:///etc/passwd", WebFailure::RefusedAddress},
        FailureCase{"FtpAddress", Kind::Image, "ftp://127.0.0.1/picture.png",
                    WebFailure::RefusedAddress}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
        return std::string(param.param.name);
    });

TEST(NullWebClientTest, WithoutABackEndEveryDownloadFailsAtOnce) {
    engine::services().reset();
    for (auto request : {engine::services().web().getText("https://example.com/"),
                         engine::services().web().getImage("https://example.com/a.png")}) {
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->failure(), WebFailure::Unavailable);
    }
}

}  // namespace
}  // namespace platform::testing
