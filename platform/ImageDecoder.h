#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/Sprite.h"

namespace platform {

// Pictures wider or taller than this are refused before any pixel is decoded.
constexpr int kMaxImageSide = 4096;

struct DecodedImage {
    enum class Status { Ok, Undecodable, TooLarge };
    Status status = Status::Undecodable;
    std::shared_ptr<const engine::Image> image;  // set when Ok
};

// Decodes a PNG, JPEG, GIF or BMP held in memory into RGBA pixels. The size is read from the
// file's header first, so a small file announcing a huge picture costs nothing.
DecodedImage decodeImage(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace platform
