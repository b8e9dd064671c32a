// Pictures come from a server: the header check must read only what is there, whatever the bytes
// claim, never let a picture over the cap through, and what decodes must shrink to any size the
// promotion asks for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <SDL_image.h>

#include "platform/ImageDecoder.h"

namespace {

// Pictures up to this decode, cheaply enough under the sanitizers to try many.
constexpr int kDecodeCap = 512;
// The sides they shrink to, picked by the input's length so that both the halving and the last
// smooth step are reached.
constexpr size_t kShrinkSides = 64;

bool wellFormed(const engine::Image& image, int maxSide) {
    return image.width >= 1 && image.height >= 1 &&
           std::max(image.width, image.height) <= maxSide &&
           image.rgba.size() == size_t(image.width) * size_t(image.height) * 4;
}

void failUnless(bool good) {
    if (!good) std::abort();
}

}  // namespace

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
    std::span<const uint8_t> bytes(data, size);
    platform::HeaderCheck header = platform::checkImageHeader(bytes, kDecodeCap);
    if (header.status != platform::DecodedImage::Status::Ok) return 0;
    platform::DecodedImage decoded = platform::decodeImage(bytes, kDecodeCap);
    if (decoded.status != platform::DecodedImage::Status::Ok) return 0;
    failUnless(decoded.image && wellFormed(*decoded.image, kDecodeCap));
    const int side = 1 + static_cast<int>(size % kShrinkSides);
    std::shared_ptr<const engine::Image> shrunk = platform::shrinkToFit(decoded.image, side);
    failUnless(shrunk && wellFormed(*shrunk, side));
    // A picture that fits already is shown as it is.
    if (std::max(decoded.image->width, decoded.image->height) <= side)
        failUnless(shrunk == decoded.image);
    return 0;
}
