/*
 * Opens SDL renderers on a visible window, a hidden window or a plain surface, and saves what they
 * have drawn as PNG. Both window openers go through openVideoWindow(), which starts SDL's video
 * subsystem and makes the window, and then add a renderer of their own. Each opener fills a Video
 * step by step and gives up by returning null, so the destructor has to cope with one that is half
 * built.
 */
#include "platform/Video.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Lets savePng() free its surface on each of its early returns.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A write-only stream into memory, so that the encoder's output reaches the file in one checked
// write: SDL_image does not report a write that fails half-way.
SDL_RWops* memoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    // The stream holds a bare pointer to the vector, so the vector has to outlive it.
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        out->insert(out->end(), from, from + size * count);
        // SDL wants the number of items written, not bytes: size 4 and count 10 append 40 bytes
        // and return 10.
        return count;
    };
    // Frees the stream alone; the bytes stay with the caller's vector.
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // fclose can report a write error held back until now.
    bool closed = std::fclose(out) == 0;
    // The file has been closed by now even when the write failed, and both results must be good.
    return written && closed;
}

// SDL's OpenGL renderer compiles a shader program for every texture format it can draw, video
// formats included, as it starts, and Mesa keeps about 8 MB for them. The game's textures are all
// RGBA, which the fixed-function path draws the same. SDL_RENDER_OPENGL_SHADERS set in the
// environment still decides.
void skipUnusedShaders() {
    // SDL reads this hint while creating a renderer, so the call has to come before
    // SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
}

}  // namespace

std::unique_ptr<Video> Video::openVideoWindow(const std::string& title, int width, int height,
                                              unsigned windowFlags, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Video> video(new Video);
    // Set before the window is made, so that a failure there still shuts the subsystem down
    // through the destructor.
    video->ownsVideo_ = true;
    video->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, windowFlags);
    if (!video->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    return video;
}

std::unique_ptr<Video> Video::openWindow(const std::string& title, std::string& error) {
    auto video = openVideoWindow(title, kWindowWidth, kWindowHeight,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error);
    if (!video) return nullptr;
    // Without a display SDL falls back to drivers that show nothing; a window there would run
    // unseen for ever.
    std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        error = "SDL found only its " + driver + " video driver";
        return nullptr;
    }
    skipUnusedShaders();
    video->renderer_ = SDL_CreateRenderer(video->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try drops both demands, so SDL may pick its software renderer, and frames may
    // then come without waiting for the display.
    if (!video->renderer_) video->renderer_ = SDL_CreateRenderer(video->window_, -1, 0);
    if (!video->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    return video;
}

std::unique_ptr<Video> Video::openHiddenAccelerated(int width, int height, std::string& error) {
    auto video = openVideoWindow("draw benchmark", width, height, SDL_WINDOW_HIDDEN, error);
    if (!video) return nullptr;
    skipUnusedShaders();
    // Unlike openWindow(), this does not ask for vsync and has no second try: the caller gets an
    // accelerated renderer or null.
    video->renderer_ = SDL_CreateRenderer(video->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!video->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    return video;
}

std::unique_ptr<Video> Video::openOffscreen(int width, int height) {
    std::unique_ptr<Video> video(new Video);
    video->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (video->surface_) video->renderer_ = SDL_CreateSoftwareRenderer(video->surface_);
    // One test covers both failures, since without a surface the renderer stays null. The move is
    // needed because a conditional expression would otherwise copy the pointer.
    return video->renderer_ ? std::move(video) : nullptr;
}

Video::~Video() {
    // The renderer goes before the window or surface it draws on, and the subsystem goes last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vec2 Video::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Vec2 Video::toDrawable(engine::Vec2 windowPoint) const {
    // Without a window the points are taken as drawable pixels already.
    if (!window_) return windowPoint;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    engine::Vec2 drawable = drawableSize();
    // Guards the divisions below. With a window 1280 wide and a drawable 2560 wide, x 100 becomes
    // 200.
    if (width <= 0 || height <= 0) return windowPoint;
    return {windowPoint.x * drawable.x / static_cast<float>(width),
            windowPoint.y * drawable.y / static_cast<float>(height)};
}

void Video::present() {
    SDL_RenderPresent(renderer_);
}

bool Video::savePng(const std::string& path) const {
    engine::Vec2 size = drawableSize();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) return false;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0)
        return false;
    std::vector<unsigned char> png;
    SDL_RWops* stream = memoryWriter(png);
    // The 1 makes SDL_image close the stream as well, so nothing is left to release here.
    if (!stream || IMG_SavePNG_RW(shot.get(), stream, 1) != 0) return false;
    return writeWhole(path, png);
}

}  // namespace platform
