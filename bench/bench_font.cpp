// Cost of one 65-character line of stroke text.
#include <benchmark/benchmark.h>

#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "ui/stroke_font.h"

static const char line65[] =
    "Mode1: Pt-to-Pt - Use mouse's [L] (left) button for HOME and END.";
// 65 characters plus the terminator, which matches the 65 items counted per draw.
static_assert(sizeof(line65) == 66);

static void draw_line(benchmark::State& state) {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    define_all_font_sizes();
    // Runs at font sizes 3 and 13, both defined by define_all_font_sizes.
    select_font_size((int)state.range(0));
    vga_set_color(14);
    for (auto _ : state) {
        // The origin is set again in each iteration, so every draw starts from the same point.
        set_text_origin(8, 200);
        draw_text(line65);
    }
    state.SetItemsProcessed(state.iterations() * 65);
}
BENCHMARK(draw_line)->Arg(3)->Arg(13);
