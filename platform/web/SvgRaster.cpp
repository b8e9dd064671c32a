// The page's SVG rasters: parsed once with the nanosvg that SDL_image carries (the same code draws
// the pictures SDL_image makes), then rasterised a band of rows a step.
#include "platform/SvgRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#define NANOSVG_IMPLEMENTATION
#include <nanosvg/nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvg/nanosvgrast.h>

namespace platform {
namespace {

// Pixels rasterised in one step: one to three milliseconds of the page's slice after a frame.
constexpr int kPixelsAStep = 64 * 1024;

}  // namespace

struct SvgRaster::Impl {
    std::string path;  // read when set, else `text`
    std::string text;
    int width = 0;
    int height = 0;
    SDL_Surface* pixels = nullptr;
    NSVGimage* image = nullptr;
    NSVGrasterizer* rasterizer = nullptr;
    float scale = 1;
    int nextRow = 0;
    bool done = false;

    ~Impl() {
        if (rasterizer) nsvgDeleteRasterizer(rasterizer);
        if (image) nsvgDelete(image);
        SDL_FreeSurface(pixels);
    }
    bool start();
    bool rasteriseBand();
};

// Reads and parses the SVG and makes the picture to fill; false when there is none to make.
bool SvgRaster::Impl::start() {
    if (!path.empty()) {
        size_t size = 0;
        char* read = static_cast<char*>(SDL_LoadFile(path.c_str(), &size));
        if (!read) return false;
        text.assign(read, size);
        SDL_free(read);
    }
    if (text.empty()) return false;
    image = nsvgParse(text.data(), "px", 96.0f);  // as SDL_image reads it
    if (!image || image->width <= 0 || image->height <= 0) return false;
    scale = std::min(static_cast<float>(width) / image->width,
                     static_cast<float>(height) / image->height);
    if (!(scale > 0)) return false;
    pixels = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::ceil(image->width * scale)),
                                            static_cast<int>(std::ceil(image->height * scale)), 32,
                                            SDL_PIXELFORMAT_RGBA32);
    rasterizer = nsvgCreateRasterizer();
    return pixels && rasterizer;
}

// The next rows, drawn with the picture moved up by the rows above them; true after the last.
bool SvgRaster::Impl::rasteriseBand() {
    int rows = std::clamp(kPixelsAStep / std::max(1, pixels->w), 1, pixels->h - nextRow);
    auto* first = static_cast<unsigned char*>(pixels->pixels) + nextRow * pixels->pitch;
    nsvgRasterize(rasterizer, image, 0, -static_cast<float>(nextRow), scale, first, pixels->w, rows,
                  pixels->pitch);
    nextRow += rows;
    return nextRow >= pixels->h;
}

SvgRaster::SvgRaster(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SvgRaster::SvgRaster(SvgRaster&&) noexcept = default;
SvgRaster& SvgRaster::operator=(SvgRaster&&) noexcept = default;
SvgRaster::~SvgRaster() = default;

SvgRaster SvgRaster::ofFile(std::string path, int width, int height) {
    return SvgRaster(std::unique_ptr<Impl>(new Impl{std::move(path), {}, width, height}));
}

SvgRaster SvgRaster::ofText(std::string text, int width, int height) {
    return SvgRaster(std::unique_ptr<Impl>(new Impl{{}, std::move(text), width, height}));
}

// Parsing is a step of its own; then a band a step.
bool SvgRaster::step() {
    Impl& svg = *impl_;
    if (svg.done) return true;
    if (!svg.image) {
        if (!svg.start()) {
            SDL_FreeSurface(std::exchange(svg.pixels, nullptr));
            svg.done = true;
        }
        return svg.done;
    }
    svg.done = svg.rasteriseBand();
    return svg.done;
}

SDL_Surface* SvgRaster::take() {
    return std::exchange(impl_->pixels, nullptr);
}

}  // namespace platform
