// Cost of drawing the whole world map, and of its outline alone.
#include <benchmark/benchmark.h>

#include "state/modes.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "map/world_map.h"
#include "map/world_outline.h"
#include "ui/stroke_font.h"

static void set_up() {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    define_all_font_sizes();
    modes.cities_only = 0;
    vga_set_color(12);
    vga_rectangle(VGA_BORDER, 49, 104, 591, 376);
}

// The headless clock makes the one-tick wait inside cost almost nothing.
static void world_map(benchmark::State& state) {
    set_up();
    for (auto _ : state) draw_world_map();
    int land = 0;
    for (int y = 105; y <= 375; y++)
        for (int x = 51; x <= 590; x++) land += vga_pixels()[y * VGA_WIDTH + x] == 5;
    state.counters["land_pixels"] = land;
    state.counters["land_share_pct"] = 100.0 * land / (540.0 * 271.0);
}
BENCHMARK(world_map)->Unit(benchmark::kMillisecond);

static void outline_only(benchmark::State& state) {
    set_up();
    OutlineSeeds seeds;
    for (auto _ : state) trace_outline(world_outline, world_outline_words, &seeds);
    state.counters["seeds"] = seeds.count;
}
BENCHMARK(outline_only)->Unit(benchmark::kMicrosecond);
