#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Pictures wider or taller than this are refused before any pixel is decoded.
constexpr int kMaxImageSide = 4096;

enum class ImageStatus { Ok, Undecodable, TooLarge };

// What the headers of a PNG, JPEG, GIF or BMP say before anything is decoded: Ok with the
// format's name, TooLarge when the size in any header (every frame of an animation, every frame
// header) is over the cap, Undecodable otherwise. Reads only headers. Apart from the decoders for
// the page, whose browser decodes its pictures.
struct HeaderCheck {
    ImageStatus status = ImageStatus::Undecodable;
    const char* format = nullptr;  // "PNG", "JPG", "GIF" or "BMP" when Ok
};
HeaderCheck checkImageHeader(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace platform
