/*
 * Wraps the built-in 32x32 RGBA pixels in an SDL surface with 4-byte pixels, gives it to the
 * window and frees it; if the surface fails, the icon is left unchanged.
 */
#include "frame/platform/window_icon.h"

#include <SDL.h>

void set_window_icon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(window_icon_rgba),
                                                           window_icon_size, window_icon_size, 32,
                                                           window_icon_size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
