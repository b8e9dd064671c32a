/*
 * Builds small pictures in memory for tests of image decoding. The colours come from one formula
 * over x and y, so a test can work out what a decoded picture should hold without a stored file.
 * The same formula feeds the ordinary encoders, the raw RGBA bytes and a progressive JPEG whose
 * number of scans the caller sets. A GIF is put together byte by byte instead, with the
 * little-endian helper.
 */
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace platform::testing {

std::array<uint8_t, 4> patternPixel(int x, int y) {
    uint8_t alpha = x == 0 && y == 0 ? 128 : 255;  // one translucent pixel: alpha must survive
    // Red follows the column and green the row, so swapped axes or channels show. Values wrap at
    // 256: x = 6 gives red 250, x = 7 gives 290 - 256 = 34.
    return {uint8_t(40 * x + 10), uint8_t(70 * y + 20), 90, alpha};
}

std::string encodePattern(int width, int height, Encoding encoding) {
    // RGBA32 means bytes in the order R, G, B, A on any machine, which the memcpy below relies on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto pixel = patternPixel(x, y);
            // Rows are pitch bytes apart, which may be more than width * 4.
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4,
                        pixel.data(), 4);
        }
    }
    // The stream can't grow, so an encoded picture has to fit in this 1 MiB.
    std::vector<char> buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The 0 after the stream keeps it open, so its position can still be read as the size. JPEG is
    // lossy and drops alpha, so its pixels come back only roughly equal.
    int result = encoding == Encoding::Png   ? IMG_SavePNG_RW(surface, out, 0)
                 : encoding == Encoding::Bmp ? SDL_SaveBMP_RW(surface, out, 0)
                                             : IMG_SaveJPG_RW(surface, out, 0, 90);
    auto size = size_t(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    EXPECT_EQ(result, 0) << SDL_GetError();
    return std::string(buffer.data(), size);
}

std::vector<uint8_t> patternRgba(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto pixel = patternPixel(x, y);
            rgba.insert(rgba.end(), pixel.begin(), pixel.end());
        }
    }
    return rgba;
}

std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// bytes may be at most 4, as a 32-bit value can't be shifted by 32 or more. bigEndian(0x0102, 4)
// gives 00 00 01 02.
std::string bigEndian(uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += char(v >> (8 * i) & 0xFF);
    return out;
}
std::string littleEndian(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i) & 0xFF);
    return out;
}

namespace {

// Each coefficient of each component first sent at this bit, then refined a bit a scan.
constexpr int kFirstBit = 5;

std::vector<jpeg_scan_info> refiningScans(int scans) {
    // One scan carries the DC coefficients of all three components. It comes first, so any
    // shortened script still has them.
    std::vector<jpeg_scan_info> script{{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    for (int component = 0; component < 3; ++component) {
        for (int coefficient = 1; coefficient < 64; ++coefficient) {
            // Progressive AC scans may hold only one component. Each coefficient takes 1 first
            // scan and 5 refinements, so the full script has 1 + 3 * 63 * 6 = 1135 scans.
            script.push_back({1, {component}, coefficient, coefficient, 0, kFirstBit});
            for (int bit = kFirstBit; bit > 0; --bit)
                script.push_back({1, {component}, coefficient, coefficient, bit, bit - 1});
        }
    }
    EXPECT_LE(size_t(scans), script.size());
    script.resize(std::min(script.size(), size_t(scans)));
    return script;
}

}  // namespace

std::string progressiveJpeg(int width, int height, int scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> script = refiningScans(scans);
    // Set after jpeg_set_defaults, which clears the scan script. libjpeg keeps only the pointer,
    // so script must live until compression finishes.
    info.scan_info = script.data();
    info.num_scans = int(script.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            auto pixel = patternPixel(x, int(info.next_scanline));
            std::memcpy(row.data() + 3 * x, pixel.data(), 3);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. Destroying info doesn't free the
    // buffer, so it is copied and then freed here.
    std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return jpeg;
}

std::string tinyGif(uint16_t side) {
    // Only the image's own width and height take side; the screen stays 1 by 1 and the data is
    // fixed, so the file is 35 bytes for any side. The explicit lengths keep the zero bytes in the
    // literals.
    return "GIF89a" + littleEndian(1, 2) + littleEndian(1, 2) + std::string("\x80\0\0", 3) +
           std::string("\0\0\0\xff\xff\xff", 6) + "," + littleEndian(0, 4) + littleEndian(side, 2) +
           littleEndian(side, 2) + std::string("\0\x02\x02\x44\x01\0;", 7);
}

}  // namespace platform::testing
