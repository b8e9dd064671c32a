#pragma once

#include <SDL.h>

namespace platform {

// Every texture the game makes comes from here. SDL 2.26's OpenGL renderer turns texturing off
// as it makes a texture and does not note it; drawn without shader programs, as the game draws,
// every picture queued before the next plain fill would then come out as a white box. These
// unbind the new texture through SDL, which turns texturing off with SDL's note, so the next
// picture turns it on again. Other renderers ignore the unbinding or refuse it, harmlessly.

// The surface's pixels in a static texture.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface& pixels, SDL_ScaleMode scaling);
// A texture of that size, its pixels unset.
SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, int width, int height,
                         SDL_ScaleMode scaling);

}  // namespace platform
