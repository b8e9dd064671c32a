#include "platform/SizedCopies.h"

#include <SDL.h>

#include "platform/Textures.h"

namespace platform {
namespace {

// Colour and alpha modulation and blending, which a copy takes over from its source.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

Tint tintOf(SDL_Texture* texture) {
    Tint t;
    SDL_GetTextureColorMod(texture, &t.r, &t.g, &t.b);
    SDL_GetTextureAlphaMod(texture, &t.a);
    SDL_GetTextureBlendMode(texture, &t.blend);
    return t;
}

void setTint(SDL_Texture* texture, const Tint& t) {
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
    SDL_SetTextureBlendMode(texture, t.blend);
}

}  // namespace

SizedCopies::~SizedCopies() {
    for (auto& [key, copy] : copies_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* SizedCopies::get(SDL_Texture* texture, int width, int height) {
    int sourceWidth = 0, sourceHeight = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0)
        return nullptr;
    if (sourceWidth == width && sourceHeight == height) return texture;
    if (width <= 0 || height <= 0 || width > kMostPixels / height) return nullptr;

    void* mark = markOf(texture);
    auto [found, fresh] = copies_.try_emplace({texture, {width, height}});
    Copy& copy = found->second;
    if (fresh || copy.source != mark) {  // new, or first drawn from a texture since freed
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        copy = Copy{nullptr, mark, frame_, frame_, false};
    }
    copy.lastUsed = frame_;
    if (!copy.made && copy.firstDrawn < frame_) {
        copy.texture = make(texture, {width, height});
        copy.made = true;
    }
    if (copy.texture) setTint(copy.texture, tintOf(texture));
    return copy.texture;
}

void SizedCopies::startFrame() {
    std::erase_if(copies_, [this](const auto& item) {
        const Copy& copy = item.second;
        if (copy.lastUsed == frame_) return false;
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        return true;
    });
    ++frame_;
}

// A freed texture's address may come back for another picture. Each source carries a mark in
// its user data, which a new texture lacks, so a copy is only ever taken for its own source.
void* SizedCopies::markOf(SDL_Texture* texture) {
    void* mark = SDL_GetTextureUserData(texture);
    if (mark) return mark;
    mark = reinterpret_cast<void*>(++marks_);
    SDL_SetTextureUserData(texture, mark);
    return mark;
}

// Scales the source into a texture of its own through the renderer, with the source's own
// scaling, so that a copy shows what drawing the source scaled would have shown.
SDL_Texture* SizedCopies::make(SDL_Texture* texture, Size size) const {
    SDL_ScaleMode scaling = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scaling);
    SDL_Texture* copy =
        makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, size.width, size.height, scaling);
    if (!copy) return nullptr;
    Tint tint = tintOf(texture);
    // Every pixel is written as it is, transparent ones included.
    setTint(texture, Tint{255, 255, 255, 255, SDL_BLENDMODE_NONE});
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool copied = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                  SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    setTint(texture, tint);
    if (copied) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
}

}  // namespace platform
