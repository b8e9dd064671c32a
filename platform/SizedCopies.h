#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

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
// A blending picture is copied at its size at once: the copy and a plain copy of it cost a third
// of scaling it where it is drawn. Other looks are copied from the second frame running that
// draws them, a few a frame, so that a picture that turns on every frame makes no copies; a copy
// not drawn during a frame is freed when the next one starts.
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

    explicit SizedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;
    ~SizedCopies();

    // `texture` as it is drawn `width` x `height` pixels, with its blending and tint: itself
    // when it has that size, otherwise its copy; null when there is no copy (yet), it is too
    // large for one or none can be made (draw it scaled then).
    SDL_Texture* get(SDL_Texture* texture, int width, int height) {
        return get(texture, Look{width, height});
    }
    // The texture drawn with that look: upright, as above; turned, its turned box, for a plain
    // copy with its middle at the picture's.
    SDL_Texture* get(SDL_Texture* texture, const Look& look);
    // A turned copy and the look it was made with.
    struct Drawn {
        SDL_Texture* texture = nullptr;
        Look look;
        explicit operator bool() const { return texture != nullptr; }
    };
    // The copy for a turned look: its own once made; until then one made at another size with a
    // turn within a step of it (a zoom's every frame), to be stretched to this size; none when
    // there is neither.
    Drawn turned(SDL_Texture* texture, const Look& look);
    // Turned copies, and pixels of opaque ones, made in one frame at most (the first opaque
    // one of a frame whatever its size).
    static constexpr int kTurnedAFrame = 32;
    static constexpr int kOpaquePixelsAFrame = 1 << 19;
    void startFrame();
    size_t size() const { return copies_.size(); }

  private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        void* source = nullptr;  // the source's mark when the size was first drawn
        long long firstDrawn = 0;
        long long lastUsed = 0;
        bool made = false;   // tried, whether or not a texture came of it
        double degrees = 0;  // the look's turn, looked up for every turned picture drawn
    };
    using Key = std::pair<SDL_Texture*, Look>;

    void* markOf(SDL_Texture* texture);
    // Whether the copy is to be made now, of a source that blends or not.
    bool due(const Copy& copy, const Look& look, bool blends) const;
    SDL_Texture* make(SDL_Texture* texture, const Look& look) const;

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    long long frame_ = 0;
    int turnedThisFrame_ = 0;
    int opaquePixelsThisFrame_ = 0;
    std::uintptr_t marks_ = 0;
};

}  // namespace platform
