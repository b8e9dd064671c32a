// Picture headers come from a server: the check must read only what is there, whatever the bytes
// claim, and never let a picture over the cap through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <SDL_image.h>

#include "platform/ImageDecoder.h"

// SDL_image loads its decoders once and SDL keeps the text of its first error for good; both
// happen here, before any input runs, so that neither is taken for a leak of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    // A PNG header that passes the check and an image that the decoder refuses.
    const uint8_t brokenPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    0,    1,    0, 0, 0, 1,
                                 8,    6,   0,   0,   0,    0,    0,    0,    0, 0, 0, 0,
                                 0,    'I', 'E', 'N', 'D',  0,    0,    0,    0};
    platform::decodeImage(std::span(brokenPng));
    return 0;
}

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
