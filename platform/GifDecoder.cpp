#include "platform/GifDecoder.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

// Reads forward through the file; every read past the end fails.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::optional<uint8_t> byte() {
        if (at_ >= bytes_.size()) return std::nullopt;
        return bytes_[at_++];
    }
    std::optional<uint16_t> littleEndian16() {
        auto low = byte();
        auto high = byte();
        if (!low || !high) return std::nullopt;
        // The bytes 0x40 0x01 give 0x0140, which is 320.
        return uint16_t(*low | *high << 8);
    }
    std::optional<std::span<const uint8_t>> take(size_t count) {
        // at_ never passes the size, so this subtraction cannot wrap round.
        if (count > bytes_.size() - at_) return std::nullopt;
        auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

using Palette = std::span<const uint8_t>;  // three bytes a colour

std::optional<Palette> colourTable(Reader& in, uint8_t flags) {
    // No table is an empty palette, not a failure; nullopt means that a promised table was cut
    // short.
    if (!(flags & 0x80)) return Palette{};
    // The low three bits n stand for 2 << n colours: 7 gives 256 colours in 768 bytes.
    return in.take(3 * (size_t(2) << (flags & 0x07)));
}

// Sub-blocks joined into one run of data, up to their zero length; none when the file ends first.
std::optional<std::vector<uint8_t>> subBlocks(Reader& in) {
    std::vector<uint8_t> data;
    while (auto length = in.byte()) {
        if (*length == 0) return data;
        auto block = in.take(*length);
        if (!block) break;
        data.insert(data.end(), block->begin(), block->end());
    }
    return std::nullopt;
}

// Codes of `width` bits, least significant bit first.
class CodeReader {
  public:
    // Keeps a reference, so the data must outlive the reader.
    explicit CodeReader(const std::vector<uint8_t>& data) : data_(data) {}
    std::optional<int> next(int width) {
        // At most 11 bits are left over when a byte is added, so 32 bits are ample. With width 3,
        // the byte 0x8C (10001100) gives 4, then 1, and leaves two bits for the next code.
        while (bits_ < width) {
            if (at_ >= data_.size()) return std::nullopt;
            buffer_ |= uint32_t(data_[at_++]) << bits_;
            bits_ += 8;
        }
        int code = int(buffer_ & ((1u << width) - 1));
        buffer_ >>= width;
        bits_ -= width;
        return code;
    }

  private:
    const std::vector<uint8_t>& data_;
    size_t at_ = 0;
    uint32_t buffer_ = 0;
    int bits_ = 0;
};

// LZW: fills `out` (already sized) with colour indices. False on a code that cannot be, and when
// the codes end before every pixel has its index.
bool decompress(const std::vector<uint8_t>& data, int minCodeBits, std::vector<uint8_t>& out) {
    const int clear = 1 << minCodeBits;
    const int end = clear + 1;
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    std::array<uint8_t, kMaxCodes> first{};  // the first index of each code's string
    std::array<uint8_t, kMaxCodes> string{};
    for (int i = 0; i < clear; ++i) suffix[size_t(i)] = first[size_t(i)] = uint8_t(i);
    CodeReader codes(data);
    int width = minCodeBits + 1;
    int next = clear + 2;
    int previous = -1;
    size_t written = 0;
    while (written < out.size()) {
        std::optional<int> read = codes.next(width);
        if (!read || *read == end) return false;
        int code = *read;
        if (code == clear) {
            width = minCodeBits + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code > next || (code == next && previous < 0) || (previous < 0 && code >= clear))
            return false;
        if (previous >= 0 && next < kMaxCodes) {
            // The new code: the previous string and the first index of this one (of the
            // previous one when this is the code being defined).
            prefix[size_t(next)] = uint16_t(previous);
            suffix[size_t(next)] = code == next ? first[size_t(previous)] : first[size_t(code)];
            first[size_t(next)] = first[size_t(previous)];
            ++next;
            if (next == 1 << width && width < kMaxCodeBits) ++width;
        }
        // The string of a code, last index first.
        size_t length = 0;
        for (int c = code; c >= clear; c = prefix[size_t(c)]) string[length++] = suffix[size_t(c)];
        string[length++] = uint8_t(code >= clear ? first[size_t(code)] : code);
        for (; length > 0 && written < out.size(); --length) out[written++] = string[length - 1];
        previous = code;
    }
    return true;
}

// Interlaced frames store rows 0, 8, 16...; then 4, 12...; then 2, 6...; then 1, 3...
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // A height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < height; y += step) rows.push_back(y);
    return rows;
}

std::shared_ptr<engine::Image> toRgba(const std::vector<uint8_t>& indices, int width, int height,
                                      bool interlaced, Palette palette, int transparent) {
    auto image = std::make_shared<engine::Image>();
    image->width = width;
    image->height = height;
    image->rgba.assign(size_t(width) * size_t(height) * 4, 0);
    std::vector<int> rows = rowOrder(height, interlaced);
    for (size_t stored = 0; stored < rows.size(); ++stored) {
        for (int x = 0; x < width; ++x) {
            uint8_t index = indices[stored * size_t(width) + size_t(x)];
            uint8_t* pixel =
                image->rgba.data() + (size_t(rows[stored]) * size_t(width) + size_t(x)) * 4;
            // An index beyond the palette stays black from the zero fill, but is still opaque
            // unless it is the transparent one.
            if (size_t(index) * 3 + 2 < palette.size())
                for (int c = 0; c < 3; ++c) pixel[c] = palette[size_t(index) * 3 + size_t(c)];
            // Without a transparent colour the value is -1, which no index equals.
            pixel[3] = index == transparent ? 0 : 255;
        }
    }
    return image;
}

// A graphic control extension gives the transparent colour; every other extension is skipped.
// False when the file ends inside it.
bool readExtension(Reader& in, int& transparent) {
    std::optional<uint8_t> label = in.byte();
    std::optional<std::vector<uint8_t>> data = subBlocks(in);
    if (!label || !data) return false;
    constexpr uint8_t kGraphicControl = 0xF9;
    if (*label == kGraphicControl && data->size() >= 4 && ((*data)[0] & 0x01))
        transparent = (*data)[3];
    return true;
}

}  // namespace

std::shared_ptr<engine::Image> decodeGif(std::span<const uint8_t> bytes, int maxSide) {
    Reader in(bytes);
    auto signature = in.take(6);
    auto screenWidth = in.littleEndian16();
    auto screenHeight = in.littleEndian16();
    auto screenFlags = in.byte();
    if (!signature || !screenWidth || !screenHeight || !screenFlags || !in.take(2)) return nullptr;
    std::optional<Palette> global = colourTable(in, *screenFlags);
    if (!global) return nullptr;
    int transparent = -1;
    while (std::optional<uint8_t> block = in.byte()) {
        if (*block == 0x21) {
            if (!readExtension(in, transparent)) return nullptr;
            continue;
        }
        if (*block != 0x2C) return nullptr;  // the trailer before any frame, or no block at all
        auto position = in.take(4);
        auto width = in.littleEndian16();
        auto height = in.littleEndian16();
        auto flags = in.byte();
        if (!position || !width || !height || !flags) return nullptr;
        if (*width == 0 || *height == 0 || *width > maxSide || *height > maxSide) return nullptr;
        std::optional<Palette> local = colourTable(in, *flags);
        std::optional<uint8_t> minCodeBits = in.byte();
        if (!local || !minCodeBits || *minCodeBits < 1 || *minCodeBits >= kMaxCodeBits)
            return nullptr;
        std::optional<std::vector<uint8_t>> data = subBlocks(in);
        std::vector<uint8_t> indices(size_t(*width) * size_t(*height), 0);
        if (!data || !decompress(*data, *minCodeBits, indices)) return nullptr;
        bool interlaced = *flags & 0x40;
        return toRgba(indices, *width, *height, interlaced, *flags & 0x80 ? *local : *global,
                      transparent);
    }
    return nullptr;
}

}  // namespace platform
