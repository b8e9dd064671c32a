#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace platform {

// An SVG's pixels at a size, made in steps on a worker: in one on the desktop, and in the page,
// whose worker jobs share the game's one thread between frames, a band of rows a step, so that no
// step holds a frame up for long. The picture is sized as SDL_image sizes it: kept in shape, to
// fit width x height.
class SvgRaster {
  public:
    // The SVG in a file, read by the first step.
    static SvgRaster ofFile(std::string path, int width, int height);
    // The SVG as text; empty text makes no picture.
    static SvgRaster ofText(std::string text, int width, int height);
    SvgRaster(SvgRaster&&) noexcept;
    SvgRaster& operator=(SvgRaster&&) noexcept;
    ~SvgRaster();

    // Does the next step; true once the pixels are made, or have failed.
    bool step();
    // The pixels once made (RGBA32), now the caller's; null when the SVG could not be read.
    SDL_Surface* take();

  private:
    struct Impl;
    explicit SvgRaster(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
