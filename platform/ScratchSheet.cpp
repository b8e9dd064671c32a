/*
 * Packs pictures left to right in rows, remembering each area by key so that a repeat within the
 * frame skips drawing.
 */
#include "platform/ScratchSheet.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Textures.h"

namespace platform {

ScratchSheet::~ScratchSheet() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::optional<SDL_Rect> ScratchSheet::areaFor(const Key& key, int width, int height,
                                              const Draw& draw) {
    auto found = placed_.find(key);
    if (found != placed_.end()) return found->second;
    if (!fit(width, height)) return std::nullopt;
    // On a 1024 wide sheet, a 100 wide picture at x 1000 moves to x 0 below the row's tallest
    // picture.
    if (next_.x + width > width_) next_ = {0, next_.y + rowHeight_}, rowHeight_ = 0;
    if (next_.y + height > height_) startOver();
    SDL_Rect area{next_.x, next_.y, width, height};
    // A failed draw leaves the position unmoved, so the next picture reuses this area.
    if (!draw(texture_, area)) return std::nullopt;
    next_.x += width;
    rowHeight_ = std::max(rowHeight_, height);
    placed_[key] = area;
    return area;
}

// A texture that holds a picture of that size, made larger when it does not.
bool ScratchSheet::fit(int width, int height) {
    if (texture_ && width <= width_ && height <= height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    // Neither side shrinks: 1500 x 200 asked of a 1024 x 1024 sheet gives 1500 x 1024.
    width_ = std::max({width, width_, kSide});
    height_ = std::max({height, height_, kSide});
    texture_ =
        makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width_, height_, SDL_ScaleModeNearest);
    // Otherwise the next attempt would be at least as large as the one that failed.
    if (!texture_) width_ = height_ = 0;
    startOver();
    return texture_ != nullptr;
}

// From the top again: what lies there is drawn over.
void ScratchSheet::startOver() {
    placed_.clear();
    next_ = {0, 0};
    rowHeight_ = 0;
}

}  // namespace platform
