#pragma once

#include <SDL_rect.h>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// One texture that holds pictures scaled to sizes drawn for a frame only, as on every frame of a
// zoom, packed in rows, so that none of them costs a texture made, cleared and freed; the same
// picture at the same size is scaled once a frame, however many parts draw it. When the rows are
// full it starts again at the top, so an area holds its picture until the next one is placed
// (draw it at once).
class ScratchSheet {
  public:
    static constexpr int kSide = 1024;  // larger pictures make it larger

    explicit ScratchSheet(SDL_Renderer* renderer) : renderer_(renderer) {}
    ScratchSheet(const ScratchSheet&) = delete;
    ScratchSheet& operator=(const ScratchSheet&) = delete;
    ~ScratchSheet();

    // A picture at a size: what it shows (the mark of its texture), its texels, and the width
    // and height drawn.
    using Key = std::tuple<const void*, int, int, int, int, int, int>;
    static Key keyOf(const void* shows, const SDL_Rect& source, int width, int height) {
        return {shows, source.x, source.y, source.w, source.h, width, height};
    }
    // Draws the picture into an area of a texture.
    using Draw = std::function<bool(SDL_Texture* sheet, const SDL_Rect& area)>;

    // The area that holds the picture `width` x `height` pixels: where it was placed this frame,
    // otherwise a new one that `draw` fills; none when no texture can be made for it or drawing
    // fails.
    std::optional<SDL_Rect> areaFor(const Key& key, int width, int height, const Draw& draw);
    SDL_Texture* texture() const { return texture_; }
    // What the last frame placed is forgotten.
    void startFrame() { placed_.clear(); }

  private:
    bool fit(int width, int height);
    void startOver();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    SDL_Point next_{};  // where the next picture goes in the row being filled
    int rowHeight_ = 0;
    std::map<Key, SDL_Rect> placed_;
};

}  // namespace platform
