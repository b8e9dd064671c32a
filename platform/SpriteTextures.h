#pragma once

#include <map>
#include <utility>

#include "engine/Math.h"
#include "engine/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// Textures for sprites. An SVG is rasterised at the power-of-two multiple of its native size that
// covers what the screen shows, so it stays sharp at any zoom without a texture per frame size.
// Textures not drawn for a while are freed.
class SpriteTextures {
  public:
    explicit SpriteTextures(SDL_Renderer* renderer);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    // The texture for drawing the sprite about this many pixels wide and high, or null when
    // its file or pixels cannot be turned into one (draw placeholder() then).
    SDL_Texture* get(const engine::Sprite& sprite, engine::Vec2 screenPixels);
    // A magenta and black checker board: impossible to miss, never mistaken for art.
    SDL_Texture* placeholder() const { return placeholder_; }
    void endFrame();
    size_t size() const { return textures_.size(); }

  private:
    struct Entry {
        engine::Sprite sprite;  // keeps the key's address from being reused
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
    };
    using Key = std::pair<const engine::SpriteAsset*, int>;

    SDL_Texture* rasterise(const engine::SpriteAsset& sprite, int bucket) const;
    SDL_Texture* upload(const engine::Image& image) const;
    SDL_Texture* makeTexture(SDL_Surface& surface) const;

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_ = nullptr;
    int maxTextureSide_ = 4096;
    bool smooth_ = true;  // linear filtering when scaled
    std::map<Key, Entry> textures_;
    long long frame_ = 0;
};

}  // namespace platform
