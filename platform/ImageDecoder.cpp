#include "platform/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/GifDecoder.h"
#include "platform/JpegDecoder.h"

namespace platform {
namespace {

using Bytes = std::span<const uint8_t>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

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

// One format's own SDL_image loader. IMG_LoadTyped_RW would not do: it goes by what the data
// looks like and may hand it to any decoder it has, such as an SVG hidden in a broken JPEG, whose
// size no header check has seen.
// Their cost is bounded by the pixel cap, so they need no budget.
template <SDL_Surface* (*Load)(SDL_RWops*)>
DecodedImage decodeWithSdl(Bytes bytes, int maxSide, const DecodeBudget&) {
    using Status = DecodedImage::Status;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return {Status::Undecodable, nullptr};
    Surface decoded(Load(source));
    SDL_RWclose(source);
    if (!decoded) return {Status::Undecodable, nullptr};
    // Should the decoder read the size differently from the header check, the cap still holds,
    // before the pixels are converted.
    if (decoded->w > maxSide || decoded->h > maxSide) return {Status::TooLarge, nullptr};
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {Status::Undecodable, nullptr};
    return {Status::Ok, copyPixels(*rgba)};
}

DecodedImage decoded(std::shared_ptr<engine::Image> image) {
    DecodedImage::Status status =
        image ? DecodedImage::Status::Ok : DecodedImage::Status::Undecodable;
    return {status, std::move(image)};
}

DecodedImage decodeWithOurGif(Bytes bytes, int maxSide, const DecodeBudget&) {
    return decoded(decodeGif(bytes, maxSide));
}

DecodedImage decodeWithOurJpeg(Bytes bytes, int maxSide, const DecodeBudget& budget) {
    return decoded(decodeJpeg(bytes, maxSide, budget));
}

struct Decoder {
    std::string_view format;  // as checkImageHeader names it
    DecodedImage (*decode)(Bytes, int maxSide, const DecodeBudget& budget);
};
const std::array<Decoder, 4> kDecoders{{
    {"PNG", decodeWithSdl<IMG_LoadPNG_RW>},
    {"JPG", decodeWithOurJpeg},
    {"GIF", decodeWithOurGif},
    {"BMP", decodeWithSdl<IMG_LoadBMP_RW>},
}};

}  // namespace

DecodedImage decodeImage(std::span<const uint8_t> bytes, int maxSide, const DecodeBudget& budget) {
    HeaderCheck header = checkImageHeader(bytes, maxSide);
    if (header.status != ImageStatus::Ok) return {header.status, nullptr};
    for (const Decoder& decoder : kDecoders)
        if (decoder.format == header.format) return decoder.decode(bytes, maxSide, budget);
    return {};
}

namespace {

// Each pixel the average of a 2 x 2 block; an odd last row or column is counted twice.
std::shared_ptr<engine::Image> halved(const engine::Image& in) {
    auto out = std::make_shared<engine::Image>();
    out->width = std::max(1, in.width / 2);
    out->height = std::max(1, in.height / 2);
    out->rgba.resize(size_t(out->width) * size_t(out->height) * 4);
    auto at = [&in](int x, int y) {
        return in.rgba.data() + (size_t(std::min(y, in.height - 1)) * size_t(in.width) +
                                 size_t(std::min(x, in.width - 1))) *
                                    4;
    };
    uint8_t* target = out->rgba.data();
    for (int y = 0; y < out->height; ++y) {
        for (int x = 0; x < out->width; ++x) {
            const uint8_t* block[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                       at(2 * x + 1, 2 * y + 1)};
            for (int c = 0; c < 4; ++c)
                *target++ =
                    uint8_t((block[0][c] + block[1][c] + block[2][c] + block[3][c] + 2) / 4);
        }
    }
    return out;
}

Surface wrap(const engine::Image& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                      image.width, image.height, 32,
                                                      image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

// The last step, by less than half: bilinear.
std::shared_ptr<const engine::Image> stretched(const engine::Image& in, int width, int height) {
    auto out = std::make_shared<engine::Image>();
    out->width = width;
    out->height = height;
    out->rgba.resize(size_t(width) * size_t(height) * 4);
    Surface from = wrap(in);
    Surface to = wrap(*out);
    if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0)
        return nullptr;
    return out;
}

}  // namespace

std::shared_ptr<const engine::Image> shrinkToFit(std::shared_ptr<const engine::Image> image,
                                                 int maxSide) {
    if (!image || maxSide <= 0) return image;
    while (std::max(image->width, image->height) >= 2 * maxSide) image = halved(*image);
    int longest = std::max(image->width, image->height);
    if (longest <= maxSide) return image;
    double scale = double(maxSide) / longest;
    int width = std::max(1, int(std::lround(image->width * scale)));
    int height = std::max(1, int(std::lround(image->height * scale)));
    return stretched(*image, width, height);
}

}  // namespace platform
