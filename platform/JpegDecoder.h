#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/graphics/Sprite.h"
#include "platform/DecodeBudget.h"

namespace platform {

// Decodes a JPEG into RGBA pixels with libjpeg, strictly: a file that libjpeg has to warn about
// (its data cut short, corrupt data it would paper over in grey) is refused, and so is one of
// more scans than the budget allows, one still decoding at the budget's deadline, or one whose
// decode is asked to stop. Null when refused, or when a side is over maxSide.
std::shared_ptr<engine::Image> decodeJpeg(std::span<const uint8_t> bytes, int maxSide,
                                          const DecodeBudget& budget);

}  // namespace platform
