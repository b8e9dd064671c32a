#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

namespace platform::testing {

std::array<uint8_t, 4> patternPixel(int x, int y) {
    uint8_t alpha = x == 0 && y == 0 ? 128 : 255;  // one translucent pixel: alpha must survive
    return {uint8_t(40 * x + 10), uint8_t(70 * y + 20), 90, alpha};
}

std::string encodePattern(int width, int height, Encoding encoding) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto pixel = patternPixel(x, y);
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4,
                        pixel.data(), 4);
        }
    }
    std::vector<char> buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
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

std::string tinyGif(uint16_t side) {
    return "GIF89a" + littleEndian(1, 2) + littleEndian(1, 2) + std::string("\x80\0\0", 3) +
           std::string("\0\0\0\xff\xff\xff", 6) + "," + littleEndian(0, 4) + littleEndian(side, 2) +
           littleEndian(side, 2) + std::string("\0\x02\x02\x44\x01\0;", 7);
}

}  // namespace platform::testing
