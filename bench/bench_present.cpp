// Cost of presenting one frame: the index buffer with the pointer drawn on
// top, through the palette to 32-bit pixels, into a streaming texture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

// Paints 200 rectangles of 40 by 40 pixels in the 16 colours at spread positions, so the frame is
// not uniform. i=10, for example, fills x 370 to 410 and y 90 to 130. x never passes 639 and y
// never passes 479.
static void fill_screen() {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    for (int i = 0; i < 200; i++) {
        vga_set_color(i % 16);
        vga_rectangle(VGA_FILL, (i * 37) % 600, (i * 53) % 440, (i * 37) % 600 + 40, (i * 53) % 440 + 40);
    }
}

// What the window host does before handing the pixels to SDL.
static void render_frame(std::vector<uint8_t>& picture, std::vector<uint32_t>& argb) {
    // h is the number of rows rendered. The pointer is drawn at (320, 240) in the copy, and only
    // VGA_WIDTH*h pixels go through the palette.
    int h = vga_render_visible(picture.data(), true, false);
    vga_render_pointer(picture.data(), h, 320, 240);
    vga_indexes_to_argb(picture.data(), VGA_WIDTH * h, vga_palette(), argb.data());
}

static void BM_IndexesToArgb(benchmark::State& state) {
    fill_screen();
    // Full-screen buffers, so any h up to VGA_HEIGHT fits.
    std::vector<uint8_t> picture(VGA_WIDTH * VGA_HEIGHT);
    std::vector<uint32_t> argb(VGA_WIDTH * VGA_HEIGHT);
    for (auto _ : state) {
        render_frame(picture, argb);
        benchmark::DoNotOptimize(argb.data());
    }
}
BENCHMARK(BM_IndexesToArgb);

// The whole presentation with a real SDL renderer (offscreen video driver).
static void BM_PresentFrame(benchmark::State& state) {
    fill_screen();
    // With overwrite 0, a video driver already chosen in the environment is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, VGA_WIDTH, VGA_HEIGHT, SDL_WINDOW_HIDDEN);
    // Each object is created only when the one before it exists, so one check of the texture
    // covers all three failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                        VGA_WIDTH, VGA_HEIGHT)
                                    : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        SDL_Quit();
        return;
    }
    std::vector<uint8_t> picture(VGA_WIDTH * VGA_HEIGHT);
    std::vector<uint32_t> argb(VGA_WIDTH * VGA_HEIGHT);
    for (auto _ : state) {
        render_frame(picture, argb);
        // The pitch is VGA_WIDTH*4 bytes: one 32-bit ARGB value per pixel.
        SDL_UpdateTexture(texture, nullptr, argb.data(), VGA_WIDTH * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    // The objects are destroyed in the reverse of their creation order.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_PresentFrame);
