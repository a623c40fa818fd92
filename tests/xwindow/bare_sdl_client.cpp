// The least an SDL client does to answer input, measured beside the program:
// a 640x480 window; C toggles a light, the captured mouse moves a square,
// T starts or stops a counter redrawn every 10 ms. It presents only when
// something changed. Ends on Esc or when the window is closed.
//   bare_sdl_client [SCALE]   the window is SCALE times 640x480 (default 1)
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    int scale = argc > 1 ? SDL_clamp(std::atoi(argv[1]), 1, 8) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("Bare SDL client", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                                     480 * scale, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, 640, 480);
    SDL_SetRelativeMouseMode(SDL_TRUE);
    bool light = true, counting = false, changed = true;
    int px = 320, py = 240, count = 0;
    Uint32 next_count = 0;
    for (;;) {
        SDL_Event e;
        int timeout = counting ? (int)(next_count > SDL_GetTicks() ? next_count - SDL_GetTicks() : 0) : -1;
        if (SDL_WaitEventTimeout(&e, timeout)) {
            do {
                if (e.type == SDL_QUIT) return 0;
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    if (e.key.keysym.sym == SDLK_ESCAPE) return 0;
                    if (e.key.keysym.sym == SDLK_c) light = !light;
                    if (e.key.keysym.sym == SDLK_t) {
                        counting = !counting;
                        next_count = SDL_GetTicks() + 10;
                    }
                    changed = true;
                } else if (e.type == SDL_MOUSEMOTION) {
                    px = SDL_clamp(px + e.motion.xrel, 0, 630);
                    py = SDL_clamp(py + e.motion.yrel, 0, 470);
                    changed = true;
                }
            } while (SDL_PollEvent(&e));
        }
        if (counting && SDL_GetTicks() >= next_count) {
            count++;
            next_count += 10;
            changed = true;
        }
        if (!changed) continue;
        changed = false;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect light_box{52, 82, 18, 10};
        SDL_SetRenderDrawColor(r, light ? 12 : 60, light ? 255 : 60, light ? 12 : 60, 255);
        SDL_RenderFillRect(r, &light_box);
        SDL_Rect counter{288, 118, 32, 10};
        SDL_SetRenderDrawColor(r, (Uint8)(count * 37), (Uint8)(count * 11), 200, 255);
        SDL_RenderFillRect(r, &counter);
        SDL_Rect square{px, py, 10, 10};
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderFillRect(r, &square);
        SDL_RenderPresent(r);
    }
}
