#include "platform/Textures.h"

namespace platform {
namespace {

SDL_Texture* settled(SDL_Texture* texture, SDL_ScaleMode scaling) {
    if (!texture) return nullptr;
    // Setting the scaling binds the texture too, so the unbinding comes last.
    SDL_SetTextureScaleMode(texture, scaling);
    SDL_GL_UnbindTexture(texture);
    return texture;
}

}  // namespace

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface& pixels, SDL_ScaleMode scaling) {
    return settled(SDL_CreateTextureFromSurface(renderer, &pixels), scaling);
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, int width, int height,
                         SDL_ScaleMode scaling) {
    return settled(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height),
                   scaling);
}

}  // namespace platform
