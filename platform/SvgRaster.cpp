/*
 * Turns an SVG, from a file or from text, into an SDL surface: the factories only store the source
 * and size, step() reads and draws it, and take() hands the result over.
 */
#include "platform/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace platform {

struct SvgRaster::Impl {
    std::string path;  // read when set, else `text`
    std::string text;
    int width = 0;
    int height = 0;
    SDL_Surface* pixels = nullptr;
};

SvgRaster::SvgRaster(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SvgRaster::SvgRaster(SvgRaster&&) noexcept = default;
SvgRaster& SvgRaster::operator=(SvgRaster&&) noexcept = default;

SvgRaster::~SvgRaster() {
    // impl_ is null once moved from; null pixels, after take() or a failed load, are ignored by
    // SDL_FreeSurface.
    if (impl_) SDL_FreeSurface(impl_->pixels);
}

SvgRaster SvgRaster::ofFile(std::string path, int width, int height) {
    return SvgRaster(std::unique_ptr<Impl>(new Impl{std::move(path), {}, width, height}));
}

SvgRaster SvgRaster::ofText(std::string text, int width, int height) {
    return SvgRaster(std::unique_ptr<Impl>(new Impl{{}, std::move(text), width, height}));
}

// A worker thread has the time: the whole picture in one step.
bool SvgRaster::step() {
    Impl& svg = *impl_;
    SDL_RWops* source = svg.path.empty()
                            ? SDL_RWFromConstMem(svg.text.data(), static_cast<int>(svg.text.size()))
                            : SDL_RWFromFile(svg.path.c_str(), "rb");
    if (source && (!svg.path.empty() || !svg.text.empty()))
        svg.pixels = IMG_LoadSizedSVG_RW(source, svg.width, svg.height);
    // The SVG loader leaves its source open, so it is closed here even when loading failed.
    if (source) SDL_RWclose(source);
    return true;
}

SDL_Surface* SvgRaster::take() {
    // Leaves null behind, so the destructor does not free what the caller now owns.
    return std::exchange(impl_->pixels, nullptr);
}

}  // namespace platform
