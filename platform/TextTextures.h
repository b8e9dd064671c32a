#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/UiText.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// Text rendered by SDL_ttf into white textures, tinted when drawn. A text keeps its texture
// while it is drawn every now and then; changed texts make new ones and the old ones go.
class TextTextures {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Without the font file, nothing is drawn and the game goes on.
    TextTextures(SDL_Renderer* renderer, const std::string& fontFile = kDefaultFont);
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;
    ~TextTextures();

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The text at a pixel size, wrapped at wrapWidth pixels (0: only at line breaks).
    Rendered get(const std::string& text, int pixelSize, int wrapWidth,
                 engine::UiText::Align align);
    // Whether get() would find its texture made already (or nothing to make).
    bool has(const std::string& text, int pixelSize, int wrapWidth,
             engine::UiText::Align align) const;
    void endFrame();
    size_t size() const { return texts_.size(); }

  private:
    struct Entry {
        Rendered rendered;
        long long lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, engine::UiText::Align>;

    static Key keyOf(const std::string& text, int pixelSize, int wrapWidth,
                     engine::UiText::Align align);
    Rendered render(const Key& key) const;

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    std::map<Key, Entry> texts_;
    long long frame_ = 0;
};

}  // namespace platform
