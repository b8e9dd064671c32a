#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/graphics/Sprite.h"

namespace platform {

// Decodes the first frame of a GIF into RGBA pixels (the transparent colour clear), at the
// frame's own size. Written here because SDL_image's GIF decoder writes out of bounds on some
// malformed files, and downloaded pictures come from whoever runs the server. Strict: anything
// but extension, image and trailer blocks in their places, a frame without pixels or one over
// maxSide, and a file cut short (pixel data that ends before the frame is full) is refused (null).
std::shared_ptr<engine::Image> decodeGif(std::span<const uint8_t> bytes, int maxSide);

}  // namespace platform
