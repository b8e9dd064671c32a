#include "platform/ImageHeader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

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

// The size in a format's first header, and the largest width and height that any of its headers
// claims (the later ones being the frames of an animation or extra frame headers). A decoder may
// allocate for any of them, so every one has to be under the cap.
struct HeaderSizes {
    PixelSize first;
    PixelSize largest;

    // False for a file that no decoder should see, even when its sizes are fine.
    bool decodable = true;

    explicit HeaderSizes(PixelSize size) : first(size), largest(size) {}
    void add(PixelSize size) {
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
};

// Chunks: length, type, data, checksum. The size is in IHDR, which comes first; an animated PNG
// gives every frame its own size in an fcTL chunk. Every chunk up to IEND must be there whole:
// the decoder reads on past the end of the data without noticing, and may go round for ever.
std::optional<HeaderSizes> pngSizes(Bytes b) {
    constexpr size_t kSignature = 8, kChunkHead = 8, kChecksum = 4;
    if (!startsWith(b, "\x89PNG\r\n\x1a\n") || b.size() < 24 ||
        std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    HeaderSizes sizes(PixelSize{long(bigEndian32(b, 16)), long(bigEndian32(b, 20))});
    sizes.decodable = false;  // until IEND is found
    size_t at = kSignature;
    while (at + kChunkHead <= b.size()) {
        size_t length = bigEndian32(b, at);
        std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
        size_t data = at + kChunkHead;
        if (length > b.size() - data || kChecksum > b.size() - data - length) break;
        if (type == "IHDR" && length >= 8)
            sizes.add({long(bigEndian32(b, data)), long(bigEndian32(b, data + 4))});
        if (type == "fcTL" && length >= 12)
            sizes.add({long(bigEndian32(b, data + 4)), long(bigEndian32(b, data + 8))});
        if (type == "IEND") {
            sizes.decodable = true;
            break;
        }
        at = data + length + kChecksum;
    }
    return sizes;
}

// Sub-blocks: a length byte, that many bytes, and a zero length at the end. Where they end, or
// the end of the data.
size_t skipSubBlocks(Bytes b, size_t at) {
    while (at < b.size() && b[at] != 0) at += 1 + size_t(b[at]);
    return std::min(at + 1, b.size());
}

size_t colourTableBytes(uint8_t flags) {
    return flags & 0x80 ? 3 * (size_t(2) << (flags & 0x07)) : 0;
}

// The logical screen first, then every image block: each carries its own width and height.
// Walks the blocks by the same rules as decodeGif, so a file it would refuse is refused here.
std::optional<HeaderSizes> gifSizes(Bytes b) {
    constexpr size_t kScreenEnd = 13, kImageDescriptor = 10;
    if (!(startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) || b.size() < 10) return std::nullopt;
    HeaderSizes sizes(PixelSize{long(littleEndian16(b, 6)), long(littleEndian16(b, 8))});
    size_t at = kScreenEnd + (b.size() > 10 ? colourTableBytes(b[10]) : 0);
    bool framed = false;
    while (at < b.size() && b[at] != 0x3B) {  // up to the trailer
        if (b[at] == 0x21) {                  // extension: label, then sub-blocks
            at = skipSubBlocks(b, at + 2);
            continue;
        }
        if (b[at] != 0x2C || at + kImageDescriptor > b.size()) break;
        PixelSize frame{long(littleEndian16(b, at + 5)), long(littleEndian16(b, at + 7))};
        if (!framed && (frame.width <= 0 || frame.height <= 0)) break;
        framed = true;
        sizes.add(frame);
        // Past the descriptor, the local colour table and the code size to the pixels.
        at = skipSubBlocks(b, at + kImageDescriptor + colourTableBytes(b[at + 9]) + 1);
    }
    sizes.decodable = framed;
    return sizes;
}

// One header carries the size. A BMP may instead wrap a JPEG or PNG with headers of its own;
// such a file is refused here rather than trusting the wrapped sizes.
std::optional<HeaderSizes> bmpSizes(Bytes b) {
    if (!startsWith(b, "BM") || b.size() < 26) return std::nullopt;
    constexpr uint32_t kOs2HeaderSize = 12;  // 16-bit sizes instead of 32-bit ones
    if (littleEndian32(b, 14) == kOs2HeaderSize)
        return HeaderSizes(PixelSize{long(littleEndian16(b, 18)), long(littleEndian16(b, 20))});
    constexpr uint32_t kWrappedJpeg = 4, kWrappedPng = 5;
    uint32_t compression = b.size() >= 34 ? littleEndian32(b, 30) : 0;
    // A negative height means rows stored top to bottom.
    long height = int32_t(littleEndian32(b, 22));
    HeaderSizes sizes(
        PixelSize{long(int32_t(littleEndian32(b, 18))), height < 0 ? -height : height});
    sizes.decodable = compression != kWrappedJpeg && compression != kWrappedPng;
    return sizes;
}

bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandalone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);  // TEM, restart markers
}

// The entropy-coded data after a scan header runs to the next marker that is neither a stuffed
// zero nor a restart marker.
size_t skipScanData(Bytes b, size_t at) {
    for (; at + 1 < b.size(); ++at) {
        if (b[at] == 0xFF && b[at + 1] != 0x00 && !isStandalone(b[at + 1])) return at;
    }
    return b.size();
}

// Walks every segment to the end of the image: the first frame header must come before any
// image data, and every later one counts as well.
std::optional<HeaderSizes> jpegSizes(Bytes b) {
    if (!startsWith(b, "\xff\xd8")) return std::nullopt;
    std::optional<HeaderSizes> sizes;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        // The decoder passes over stray bytes before a marker, so this walk does too.
        if (b[at] != 0xFF) {
            ++at;
            continue;
        }
        uint8_t marker = b[at + 1];
        if (marker == 0xFF || isStandalone(marker)) {  // fill byte, or a marker without length
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9) break;  // end of image
        size_t segmentEnd = at + 2 + bigEndian16(b, at + 2);
        if (isStartOfFrame(marker) && at + 9 <= b.size()) {
            PixelSize size{long(bigEndian16(b, at + 7)), long(bigEndian16(b, at + 5))};
            if (sizes)
                sizes->add(size);
            else
                sizes.emplace(size);
        }
        if (marker == 0xDA) {
            if (!sizes) return std::nullopt;  // image data before any frame header
            segmentEnd = skipScanData(b, segmentEnd);
        }
        at = segmentEnd;
    }
    return sizes;
}

struct Format {
    const char* name;
    std::optional<HeaderSizes> (*sizes)(Bytes);
};
const std::array<Format, 4> kFormats{{
    {"PNG", pngSizes},
    {"JPG", jpegSizes},
    {"GIF", gifSizes},
    {"BMP", bmpSizes},
}};

}  // namespace

HeaderCheck checkImageHeader(std::span<const uint8_t> bytes, int maxSide) {
    using Status = ImageStatus;
    if (bytes.size() > size_t(INT_MAX)) return {Status::TooLarge};
    for (const Format& format : kFormats) {
        std::optional<HeaderSizes> sizes = format.sizes(bytes);
        if (!sizes) continue;
        if (sizes->first.width <= 0 || sizes->first.height <= 0) return {};
        if (sizes->largest.width > maxSide || sizes->largest.height > maxSide)
            return {Status::TooLarge};
        if (!sizes->decodable) return {};
        return {Status::Ok, format.name};
    }
    return {};
}

}  // namespace platform
