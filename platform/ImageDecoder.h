#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/graphics/Sprite.h"
#include "platform/DecodeBudget.h"
#include "platform/ImageHeader.h"

namespace platform {

struct DecodedImage {
    using Status = ImageStatus;
    Status status = Status::Undecodable;
    std::shared_ptr<const engine::Image> image;  // set when Ok
};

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
