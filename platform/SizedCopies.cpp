#include "platform/SizedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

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

// Steps a whole turn is cut into for a picture this many pixels from its middle to a corner.
int turnSteps(const SizedCopies::Look& look) {
    double radius = 0.5 * std::hypot(look.width, look.height);
    return std::max(4, static_cast<int>(std::lround(2 * M_PI * radius)));
}

}  // namespace

SizedCopies::Look SizedCopies::turnedLook(int width, int height, double degrees, int flip) {
    Look look{width, height, 0, flip};
    int steps = turnSteps(look);
    double turns = std::fmod(degrees / 360, 1.0);
    if (turns < 0) turns += 1;
    look.turn = static_cast<int>(std::lround(turns * steps)) % steps;
    return look;
}

double SizedCopies::degrees(const Look& look) {
    return 360.0 * look.turn / turnSteps(look);
}

std::pair<int, int> SizedCopies::boxSize(const Look& look) {
    if (look.turn == 0) return {look.width, look.height};
    double radians = degrees(look) * M_PI / 180;
    double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // A pixel to spare on each side for the smoothing at the edges.
    return {static_cast<int>(std::ceil(look.width * c + look.height * s)) + 2,
            static_cast<int>(std::ceil(look.width * s + look.height * c)) + 2};
}

SizedCopies::~SizedCopies() {
    for (auto& [key, copy] : copies_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* SizedCopies::get(SDL_Texture* texture, const Look& look) {
    int sourceWidth = 0, sourceHeight = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0)
        return nullptr;
    if (look.upright() && sourceWidth == look.width && sourceHeight == look.height) return texture;
    auto [width, height] = boxSize(look);
    if (look.width <= 0 || look.height <= 0 || width > kMostPixels / height) return nullptr;

    void* mark = markOf(texture);
    auto [found, fresh] = copies_.try_emplace({texture, look});
    Copy& copy = found->second;
    if (fresh || copy.source != mark) {  // new, or first drawn from a texture since freed
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        copy = Copy{nullptr, mark, frame_, frame_, false, degrees(look)};
    }
    copy.lastUsed = frame_;
    Tint tint = tintOf(texture);
    bool blends = tint.blend != SDL_BLENDMODE_NONE;
    if (!copy.made && due(copy, look, blends)) {
        copy.texture = make(texture, look);
        copy.made = true;
        if (!look.upright())
            ++turnedThisFrame_;
        else if (!blends)
            opaquePixelsThisFrame_ += look.width * look.height;
    }
    if (!copy.texture) return nullptr;
    // The corners of a turned box are see-through, whatever the picture.
    if (!look.upright()) tint.blend = SDL_BLENDMODE_BLEND;
    setTint(copy.texture, tint);
    return copy.texture;
}

// A blending picture scaled costs three times what copying it to its size and drawing that
// costs, so it is copied at once, every frame of a zoom too. An opaque one scales about as fast
// as it copies, and a turned copy costs twice drawing the picture turned: those only pay once
// drawn again, so they are made from the second frame running, a few a frame, so that the end
// of a zoom, which draws every picture at a new size, does not make them all in one frame.
bool SizedCopies::due(const Copy& copy, const Look& look, bool blends) const {
    if (look.upright() && blends) return true;
    if (copy.firstDrawn == frame_) return false;
    if (!look.upright()) return turnedThisFrame_ < kTurnedAFrame;
    return opaquePixelsThisFrame_ == 0 ||
           opaquePixelsThisFrame_ + look.width * look.height <= kOpaquePixelsAFrame;
}

SizedCopies::Drawn SizedCopies::turned(SDL_Texture* texture, const Look& look) {
    if (SDL_Texture* own = get(texture, look)) return {own, look};
    if (!texture) return {};
    void* mark = markOf(texture);
    double within = 360.0 / turnSteps(look);
    const double wanted = degrees(look);
    Copy* best = nullptr;
    Drawn drawn;
    constexpr int kLeast = std::numeric_limits<int>::min();
    for (auto it = copies_.lower_bound({texture, Look{kLeast, kLeast, kLeast, kLeast}});
         it != copies_.end() && it->first.first == texture; ++it) {
        const Look& other = it->first.second;
        Copy& copy = it->second;
        if (!copy.texture || copy.source != mark || other.upright() || other.flip != look.flip)
            continue;
        double gap = std::fabs(std::remainder(copy.degrees - wanted, 360.0));
        if (gap > within) continue;
        best = &copy;
        drawn = {copy.texture, other};
        within = gap;
    }
    if (!best) return {};
    best->lastUsed = frame_;
    Tint tint = tintOf(texture);
    tint.blend = SDL_BLENDMODE_BLEND;
    setTint(best->texture, tint);
    return drawn;
}

void SizedCopies::startFrame() {
    std::erase_if(copies_, [this](const auto& item) {
        const Copy& copy = item.second;
        if (copy.lastUsed == frame_) return false;
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        return true;
    });
    ++frame_;
    turnedThisFrame_ = 0;
    opaquePixelsThisFrame_ = 0;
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

// Scales (and turns) the source into a texture of its own through the renderer, with the
// source's own scaling, so that a copy shows what drawing the source so would have shown.
SDL_Texture* SizedCopies::make(SDL_Texture* texture, const Look& look) const {
    SDL_ScaleMode scaling = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scaling);
    auto [width, height] = boxSize(look);
    SDL_Texture* copy = makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height, scaling);
    if (!copy) return nullptr;
    Tint tint = tintOf(texture);
    // Every pixel is written as it is, transparent ones included; a turned picture leaves the
    // box's corners as a new texture has them, see-through.
    setTint(texture, Tint{255, 255, 255, 255, SDL_BLENDMODE_NONE});
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_FRect middle{static_cast<float>(width - look.width) / 2,
                     static_cast<float>(height - look.height) / 2, static_cast<float>(look.width),
                     static_cast<float>(look.height)};
    bool copied = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                  (look.upright()
                       ? SDL_RenderCopy(renderer_, texture, nullptr, nullptr)
                       : SDL_RenderCopyExF(renderer_, texture, nullptr, &middle, degrees(look),
                                           nullptr, static_cast<SDL_RendererFlip>(look.flip))) == 0;
    SDL_SetRenderTarget(renderer_, target);
    setTint(texture, tint);
    if (copied) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
}

}  // namespace platform
