#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include <SDL_rect.h>

#include "platform/ScratchSheet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Copies of textures at the whole-pixel size they are drawn at, for SDL's software renderer:
// it scales a picture on every copy, at several times the cost of a plain copy, while a sprite
// is drawn at one size frame after frame. Each copy is scaled once, the way the renderer would
// scale it. A turned or mirrored picture costs the renderer five times a plain copy (it turns
// it into a scratch picture every time), so a picture at rest is copied turned too, at the
// nearest of fixed angle steps, upright in a box that holds it, and is then drawn as a plain
// copy of that box.
// A look is copied from the second frame running that draws it, so that a picture that turns on
// every frame makes no copies, a few a frame where something stands in meanwhile. Until then a
// blending picture is copied into a scratch sheet, since the copy and a plain copy of it cost a
// third of scaling it where it is drawn (a zoom draws every picture at a new size every frame),
// once a frame for all the parts that draw it at that size.
// A copy not drawn during a frame is freed when the next one starts.
class SizedCopies {
  public:
    // Pictures drawn larger than this are scaled where they show, as before: a copy of the
    // whole would cost more than the part on screen.
    static constexpr int kMostPixels = 1 << 20;

    // How a picture is drawn: its size in whole pixels and, turned, the step of its turn and its
    // mirroring (SDL_RendererFlip bits).
    struct Look {
        int width = 0;
        int height = 0;
        int turn = 0;
        int flip = 0;
        auto operator<=>(const Look&) const = default;
        bool upright() const { return turn == 0 && flip == 0; }
    };
    // The look of a picture drawn `width` x `height` turned clockwise by `degrees`: the step
    // nearest the turn, of steps fine enough that its corners land within a pixel.
    static Look turnedLook(int width, int height, double degrees, int flip);
    // The turn of the look, in degrees clockwise.
    static double degrees(const Look& look);
    // The size of the box that holds the turned picture; its middle is the picture's.
    static std::pair<int, int> boxSize(const Look& look);

    explicit SizedCopies(SDL_Renderer* renderer) : renderer_(renderer), scratch_(renderer) {}
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;
    ~SizedCopies();

    // Where the pixels of a picture at some size lie: all of a texture, or an area of the
    // scratch sheet, which holds them until the sheet is full again (draw them at once).
    struct Sized {
        SDL_Texture* texture = nullptr;
        SDL_Rect area{};
        explicit operator bool() const { return texture != nullptr; }
    };
    // `texture` as it is drawn `width` x `height` pixels, with its blending and tint: itself
    // when it has that size, otherwise its copy; none when there is no copy (yet), it is too
    // large for one or none can be made (draw it scaled then).
    Sized get(SDL_Texture* texture, int width, int height);
    // A turned copy and the look it was made with.
    struct Drawn {
        SDL_Texture* texture = nullptr;
        Look look;
        explicit operator bool() const { return texture != nullptr; }
    };
    // The copy for a turned look of `texture`, which shows `picture` at one of its sizes (null
    // when the texture is all there is of it), upright in its box for a plain copy with its
    // middle at the picture's: its own once made; until then one made at another size with a
    // turn within a step of it, to be stretched to this size, from this texture (a zoom's every
    // frame) or from another of the same picture (a size the worker has just rasterised, whose
    // own copies are yet to be made); none when there is neither.
    Drawn turned(SDL_Texture* texture, const std::shared_ptr<const void>& picture,
                 const Look& look);
    // The texels `source` of `texture` scaled to `width` x `height` on the scratch sheet, with
    // the texture's blending and tint; none when it is too large.
    Sized scaled(SDL_Texture* texture, const SDL_Rect& source, int width, int height);
    // Turned copies made in one frame at most where another stands in meanwhile, and pixels of
    // upright copies (the first one of a frame whatever its size).
    static constexpr int kTurnedAFrame = 8;
    static constexpr int kPixelsAFrame = 1 << 17;
    void startFrame();
    size_t size() const { return copies_.size(); }

  private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        void* source = nullptr;  // the source's mark when the size was first drawn
        long long firstDrawn = 0;
        long long lastUsed = 0;
        long long made = 0;  // when it was tried, counting tries; 0 before
        double degrees = 0;  // the look's turn, looked up for every turned picture drawn
        // What the source showed, while it lives: a copy of a freed source stands in for
        // another of the same picture, never for a new picture in the freed one's place.
        std::weak_ptr<const void> picture;
    };
    // Copies of one picture's sources lie together: what the source shows (the source itself
    // when that is unknown), the source, the look.
    using Key = std::tuple<const void*, SDL_Texture*, Look>;

    // The copy of that key, drawn this frame, new when its source is; null when the look can
    // have none.
    Copy* entry(const Key& key, const std::shared_ptr<const void>& picture);
    // The copy's texture, made of its source now if it is not yet, tinted as the source is.
    SDL_Texture* finish(Copy& copy, const Key& key);
    // The nearest copy turned within a step of the look, of its source or of another of the
    // same picture; none when there is none.
    Drawn standIn(const Key& key);
    void* markOf(SDL_Texture* texture);
    SDL_Texture* make(SDL_Texture* texture, const Look& look) const;
    // Draws the texels `source` of the texture (all of it when null) with that look into `area`
    // of the target.
    bool drawInto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect* source,
                  const Look& look, const SDL_Rect& area) const;

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    ScratchSheet scratch_;
    long long frame_ = 0;
    int turnedThisFrame_ = 0;
    int copiedPixelsThisFrame_ = 0;
    std::uintptr_t marks_ = 0;
    long long madeSoFar_ = 0;
};

}  // namespace platform
