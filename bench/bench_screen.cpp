// Cost of the screen's block operations: a full row of text cells, and saving
// and restoring an area the size of a pop-up (wholly on the screen, and
// hanging over the right and bottom edges).
#include <benchmark/benchmark.h>

#include <vector>

#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"

static void start_screen() {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    for (int i = 0; i < 60; i++) {
        vga_set_color(i % 16);
        vga_rectangle(VGA_FILL, (i * 37) % 600, (i * 53) % 440, (i * 37) % 600 + 40, (i * 53) % 440 + 40);
    }
}

static void text_row(benchmark::State& state) {
    start_screen();
    char line[81];
    for (int i = 0; i < 80; i++) line[i] = (char)(33 + i);
    line[80] = 0;
    vga_set_text_color(14);
    vga_set_background(1);
    for (auto _ : state) {
        vga_set_text_position(12, 1);
        vga_out_text(line);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(text_row);

// range(0): 0 wholly on the screen, 1 partly off its right and bottom edges
static void save_and_restore(benchmark::State& state) {
    start_screen();
    int x = state.range(0) ? 540 : 200, y = state.range(0) ? 420 : 150;
    std::vector<uint8_t> buffer(vga_image_size(x, y, x + 215, y + 125));
    for (auto _ : state) {
        vga_get_image(x, y, x + 215, y + 125, buffer.data());
        vga_put_image(x, y, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * 2 * 216 * 126);
}
BENCHMARK(save_and_restore)->Arg(0)->Arg(1);
