#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// Where frames are drawn: a desktop window, or an off-screen picture that the software renderer
// fills without any display (headless runs, benchmarks).
class Video {
  public:
    // A resizable, high-DPI window with an accelerated renderer synchronised to the display where
    // one exists, else the software renderer. Null, with the reason in `error`, without a display.
    static std::unique_ptr<Video> openWindow(const std::string& title, std::string& error);
    // Null, with the reason in `error`, when no accelerated renderer can be had.
    static std::unique_ptr<Video> openHiddenAccelerated(int width, int height, std::string& error);
    static std::unique_ptr<Video> openOffscreen(int width, int height);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video();

    SDL_Renderer* renderer() const { return renderer_; }
    // The drawing area in pixels (more than the window's size on high-DPI screens).
    engine::Vec2 drawableSize() const;
    // A point in window coordinates (mouse events) in drawable pixels.
    engine::Vec2 toDrawable(engine::Vec2 windowPoint) const;
    void present();
    // Writes what has been drawn since the last present as PNG.
    bool savePng(const std::string& path) const;

  private:
    Video() = default;
    static std::unique_ptr<Video> openVideoWindow(const std::string& title, int width, int height,
                                                  unsigned windowFlags, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace platform
