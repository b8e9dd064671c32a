#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Copies of textures at the whole-pixel size they are drawn at, for SDL's software renderer:
// it scales a picture on every copy, at several times the cost of a plain copy (and, when the
// picture is turned, through one more scratch picture), while a sprite is drawn at one size
// frame after frame. Each copy is scaled once, the way the renderer would scale it.
// A size is copied from the second frame running that draws it, so that a zoom, which draws
// every size once, makes no copies; a copy not drawn during a frame is freed when the next one
// starts.
class SizedCopies {
  public:
    // Pictures drawn larger than this are scaled where they show, as before: a copy of the
    // whole would cost more than the part on screen.
    static constexpr int kMostPixels = 1 << 20;

    explicit SizedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;
    ~SizedCopies();

    // `texture` as it is drawn `width` x `height` pixels, with its blending and tint: itself
    // when it has that size, otherwise its copy; null when there is no copy (yet), it is too
    // large for one or none can be made (draw it scaled then).
    SDL_Texture* get(SDL_Texture* texture, int width, int height);
    void startFrame();
    size_t size() const { return copies_.size(); }

  private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        void* source = nullptr;  // the source's mark when the size was first drawn
        long long firstDrawn = 0;
        long long lastUsed = 0;
        bool made = false;  // tried, whether or not a texture came of it
    };
    struct Size {
        int width;
        int height;
        auto operator<=>(const Size&) const = default;
    };
    using Key = std::pair<SDL_Texture*, Size>;

    void* markOf(SDL_Texture* texture);
    SDL_Texture* make(SDL_Texture* texture, Size size) const;

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    long long frame_ = 0;
    std::uintptr_t marks_ = 0;
};

}  // namespace platform
