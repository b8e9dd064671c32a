#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/graphics/Sprite.h"
#include "platform/DecodeBudget.h"

namespace platform {

// Pictures wider or taller than this are refused before any pixel is decoded.
constexpr int kMaxImageSide = 4096;

struct DecodedImage {
    enum class Status { Ok, Undecodable, TooLarge };
    Status status = Status::Undecodable;
    std::shared_ptr<const engine::Image> image;  // set when Ok
};

// What the headers of a PNG, JPEG, GIF or BMP say before anything is decoded: Ok with the
// format's name, TooLarge when the size in any header (every frame of an
// animation, every frame header) is over the cap, Undecodable otherwise. Reads only headers.
struct HeaderCheck {
    DecodedImage::Status status = DecodedImage::Status::Undecodable;
    const char* format = nullptr;  // "PNG", "JPG", "GIF" or "BMP" when Ok
};
HeaderCheck checkImageHeader(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

// Decodes a PNG, JPEG, GIF or BMP held in memory into RGBA pixels, after checkImageHeader, so a
// small file announcing a huge picture costs nothing. Slow for large pictures: keep it off the
// game's thread. A picture cut short or damaged, or one over its budget, is Undecodable: none of
// it is shown.
DecodedImage decodeImage(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide,
                         const DecodeBudget& budget = {});

// The picture itself when neither side is over maxSide; otherwise a copy scaled down to fit,
// keeping its shape: halved with a box filter while it is twice too large, then smoothly.
std::shared_ptr<const engine::Image> shrinkToFit(std::shared_ptr<const engine::Image> image,
                                                 int maxSide);

}  // namespace platform
