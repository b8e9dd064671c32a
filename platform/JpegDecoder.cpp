#include "platform/JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace platform {
namespace {

// libjpeg reports errors through callbacks that must not return; they jump back out of the
// decode instead. Everything between the jump and its landing is libjpeg's C or trivially
// destructible, so nothing is skipped that needs cleaning up but libjpeg's own memory, which
// jpeg_destroy_decompress frees.
struct Guard {
    jpeg_error_mgr errors;  // first, so that libjpeg's pointer to it is a pointer to the guard
    jpeg_progress_mgr progress;
    std::jmp_buf escape;
    const DecodeBudget* budget;
};

Guard& guardOf(j_common_ptr info) {
    return *reinterpret_cast<Guard*>(info->err);
}

[[noreturn]] void giveUp(j_common_ptr info) {
    std::longjmp(guardOf(info).escape, 1);
}

// Level -1 is a warning: libjpeg would go on and fill what it could not read with grey.
void refuseWarnings(j_common_ptr info, int level) {
    if (level < 0) giveUp(info);
}

// Called for every row of blocks read, in every scan.
void checkBudget(j_common_ptr info) {
    const DecodeBudget& budget = *guardOf(info).budget;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > budget.maxScans || budget.stop.stop_requested() ||
        std::chrono::steady_clock::now() > budget.deadline)
        giveUp(info);
}

// The decode itself, between setjmp and any jump back: only trivially destructible locals here,
// and `image` sized before rows go into it.
bool readInto(jpeg_decompress_struct& info, std::span<const uint8_t> bytes, int maxSide,
              engine::Image& image) {
    if (setjmp(reinterpret_cast<Guard*>(info.err)->escape)) return false;
    jpeg_create_decompress(&info);
    info.progress = &reinterpret_cast<Guard*>(info.err)->progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (int(info.image_width) > maxSide || int(info.image_height) > maxSide) return false;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = int(info.output_width);
    image.height = int(info.output_height);
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rgba.data() + size_t(info.output_scanline) * size_t(image.width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::shared_ptr<engine::Image> decodeJpeg(std::span<const uint8_t> bytes, int maxSide,
                                          const DecodeBudget& budget) {
    Guard guard{};
    guard.budget = &budget;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&guard.errors);
    guard.errors.error_exit = giveUp;
    guard.errors.emit_message = refuseWarnings;
    guard.progress.progress_monitor = checkBudget;
    auto image = std::make_shared<engine::Image>();
    bool decoded = readInto(info, bytes, maxSide, *image);
    jpeg_destroy_decompress(&info);
    return decoded ? image : nullptr;
}

}  // namespace platform
