#include "platform/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <climits>
#include <cstring>
#include <optional>

namespace platform {
namespace {

using Bytes = std::span<const uint8_t>;

struct PixelSize {
    long width = 0;
    long height = 0;
};

uint32_t bigEndian16(Bytes b, size_t at) {
    return uint32_t(b[at]) << 8 | b[at + 1];
}
uint32_t bigEndian32(Bytes b, size_t at) {
    return bigEndian16(b, at) << 16 | bigEndian16(b, at + 2);
}
uint32_t littleEndian16(Bytes b, size_t at) {
    return uint32_t(b[at + 1]) << 8 | b[at];
}
uint32_t littleEndian32(Bytes b, size_t at) {
    return littleEndian16(b, at + 2) << 16 | littleEndian16(b, at);
}

bool startsWith(Bytes b, std::string_view magic) {
    return b.size() >= magic.size() && std::memcmp(b.data(), magic.data(), magic.size()) == 0;
}

std::optional<PixelSize> pngSize(Bytes b) {
    if (!startsWith(b, "\x89PNG\r\n\x1a\n") || b.size() < 24) return std::nullopt;
    return PixelSize{long(bigEndian32(b, 16)), long(bigEndian32(b, 20))};
}

std::optional<PixelSize> gifSize(Bytes b) {
    if (!(startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) || b.size() < 10) return std::nullopt;
    return PixelSize{long(littleEndian16(b, 6)), long(littleEndian16(b, 8))};
}

std::optional<PixelSize> bmpSize(Bytes b) {
    if (!startsWith(b, "BM") || b.size() < 26) return std::nullopt;
    constexpr uint32_t kOs2HeaderSize = 12;  // 16-bit sizes instead of 32-bit ones
    if (littleEndian32(b, 14) == kOs2HeaderSize)
        return PixelSize{long(littleEndian16(b, 18)), long(littleEndian16(b, 20))};
    // A negative height means rows stored top to bottom.
    long height = int32_t(littleEndian32(b, 22));
    return PixelSize{long(int32_t(littleEndian32(b, 18))), height < 0 ? -height : height};
}

bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the frame header; the size is in it.
std::optional<PixelSize> jpegSize(Bytes b) {
    if (!startsWith(b, "\xff\xd8")) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA) return std::nullopt;  // image data before any frame header
        if (isStartOfFrame(marker)) {
            if (at + 9 > b.size()) return std::nullopt;
            return PixelSize{long(bigEndian16(b, at + 7)), long(bigEndian16(b, at + 5))};
        }
        at += 2 + bigEndian16(b, at + 2);
    }
    return std::nullopt;
}

struct Format {
    const char* sdlType;
    std::optional<PixelSize> (*size)(Bytes);
};
constexpr std::array<Format, 4> kFormats{{
    {"PNG", pngSize},
    {"JPG", jpegSize},
    {"GIF", gifSize},
    {"BMP", bmpSize},
}};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface decodeToRgba(Bytes bytes, const char* sdlType) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return nullptr;
    Surface decoded(IMG_LoadTyped_RW(source, 1, sdlType));
    if (!decoded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// A freshly converted surface is neither RLE-encoded nor locked, so its pixels can be read
// directly; rows may carry padding beyond width * 4 bytes.
std::shared_ptr<engine::Image> copyPixels(const SDL_Surface& surface) {
    auto image = std::make_shared<engine::Image>();
    image->width = surface.w;
    image->height = surface.h;
    size_t rowBytes = size_t(surface.w) * 4;
    image->rgba.resize(rowBytes * size_t(surface.h));
    const auto* pixels = static_cast<const uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y)
        std::memcpy(image->rgba.data() + rowBytes * size_t(y),
                    pixels + size_t(surface.pitch) * size_t(y), rowBytes);
    return image;
}

bool fits(long width, long height, int maxSide) {
    return width <= maxSide && height <= maxSide;
}

}  // namespace

DecodedImage decodeImage(std::span<const uint8_t> bytes, int maxSide) {
    using Status = DecodedImage::Status;
    if (bytes.size() > size_t(INT_MAX)) return {Status::TooLarge, nullptr};
    for (const Format& format : kFormats) {
        std::optional<PixelSize> size = format.size(bytes);
        if (!size) continue;
        if (size->width <= 0 || size->height <= 0) return {Status::Undecodable, nullptr};
        if (!fits(size->width, size->height, maxSide)) return {Status::TooLarge, nullptr};
        Surface rgba = decodeToRgba(bytes, format.sdlType);
        if (!rgba) return {Status::Undecodable, nullptr};
        // Should the decoder read the size differently from the header check, the cap still holds.
        if (!fits(rgba->w, rgba->h, maxSide)) return {Status::TooLarge, nullptr};
        return {Status::Ok, copyPixels(*rgba)};
    }
    return {Status::Undecodable, nullptr};
}

}  // namespace platform
