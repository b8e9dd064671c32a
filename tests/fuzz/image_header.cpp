// Picture headers come from a server: the check must read only what is there, whatever the bytes
// claim, and never let a picture over the cap through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kSmallCap = 64;  // keeps an accepted picture cheap to decode below
    std::span<const uint8_t> bytes(data, size);
    platform::HeaderCheck header = platform::checkImageHeader(bytes, kSmallCap);
    if (header.status != platform::DecodedImage::Status::Ok) return 0;
    platform::DecodedImage decoded = platform::decodeImage(bytes, kSmallCap);
    if (decoded.status == platform::DecodedImage::Status::Ok &&
        (decoded.image->width > kSmallCap || decoded.image->height > kSmallCap))
        std::abort();
    return 0;
}
