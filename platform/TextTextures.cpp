/*
 * Turns strings into SDL textures and keeps them in a map keyed by text, clamped pixel size, wrap
 * width and alignment. get() looks the key up, renders it on a miss and stamps the entry with the
 * current frame number. endFrame() advances that number and destroys textures idle for 120 frames,
 * so it belongs once at the end of a frame. has() builds its key the same way as get(), so the two
 * agree on what counts as one text.
 */
#include "platform/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Textures.h"

namespace platform {
namespace {

constexpr long long kIdleFramesBeforeFree = 120;
// Past this a text would only be an unreadable smear or an enormous texture.
constexpr int kLargestPixelSize = 512;

int wrapAlignOf(engine::UiText::Align align) {
    switch (align) {
        case engine::UiText::Align::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::UiText::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, const std::string& fontFile)
    : renderer_(renderer), font_(TTF_OpenFont(fontFile.c_str(), 24)) {}

TextTextures::~TextTextures() {
    // SDL frees a renderer's textures along with it, so this object has to go before its renderer
    // does.
    for (auto& [key, entry] : texts_) {
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    }
    if (font_) TTF_CloseFont(font_);
}

TextTextures::Rendered TextTextures::get(const std::string& text, int pixelSize, int wrapWidth,
                                         engine::UiText::Align align) {
    if (!font_ || text.empty() || pixelSize < 1) return {};
    Key key = keyOf(text, pixelSize, wrapWidth, align);
    auto found = texts_.find(key);
    // A failed render is stored too, with a null texture, so it is not retried until the entry has
    // gone idle.
    if (found == texts_.end()) found = texts_.emplace(key, Entry{render(key), frame_}).first;
    found->second.lastUsed = frame_;
    return found->second.rendered;
}

bool TextTextures::has(const std::string& text, int pixelSize, int wrapWidth,
                       engine::UiText::Align align) const {
    if (!font_ || text.empty() || pixelSize < 1) return true;
    return texts_.contains(keyOf(text, pixelSize, wrapWidth, align));
}

TextTextures::Key TextTextures::keyOf(const std::string& text, int pixelSize, int wrapWidth,
                                      engine::UiText::Align align) {
    // Clamped before the lookup, sizes 600 and 900 share the entry for 512.
    return {text, std::min(pixelSize, kLargestPixelSize), std::max(wrapWidth, 0), align};
}

TextTextures::Rendered TextTextures::render(const Key& key) const {
    const auto& [text, pixelSize, wrapWidth, align] = key;
    TTF_SetFontSize(font_, pixelSize);
    TTF_SetFontWrappedAlign(font_, wrapAlignOf(align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font_, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return {};
    Rendered rendered{makeTexture(renderer_, *surface, SDL_ScaleModeNearest), surface->w,
                      surface->h};
    SDL_FreeSurface(surface);
    return rendered;
}

void TextTextures::endFrame() {
    ++frame_;
    std::erase_if(texts_, [this](const auto& item) {
        const Entry& entry = item.second;
        // An entry last used in frame 10 stays at frame 129 and goes at frame 130.
        if (frame_ - entry.lastUsed < kIdleFramesBeforeFree) return false;
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
        return true;
    });
}

}  // namespace platform
