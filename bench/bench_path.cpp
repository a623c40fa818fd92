// Cost of tracing one path on the screen, read-outs included, and of
// putting its pixels back.
#include <benchmark/benchmark.h>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "paths/path_drawing.h"
#include "paths/path_tracer.h"
#include "geo/projection.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/selection.h"

namespace {

// Fills one city slot with a name, a position and its map pixel, so selection and tracing find
// map_point ready to use.
void set_point(int index, float lat, float lon) {
    CityRecord& c = city_entry(index);
    set_padded_field(c.name, CITY_NAME_LENGTH, "Point");
    c.latitude = lat;
    c.longitude = lon;
    c.map_point = position_to_pixel(lat, lon);
}

// Works from the last pixel to the first, so a pixel crossed twice ends with the colour it had
// before the first crossing.
void erase_path() {
    for (int i = path_data.path_pixel_count - 1; i >= 0; i--) {
        vga_set_color(path_data.path_pixels[i].under);
        vga_set_pixel(path_data.path_pixels[i].x, path_data.path_pixels[i].y);
    }
    path_data.path_pixel_count = 0;
}

// Arg 0: London to New York (ShortWay); 1: the whole circle through them.
void BM_trace_path(benchmark::State& state) {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    define_all_font_sizes();
    allocate_save_buffers();
    // The table is cut to just the two points set below.
    city_table.count = 2;
    set_point(0, 51.53f, -0.08f);
    set_point(1, 40.78f, -73.97f);
    // range(0) selects ShortWay (0) or the whole circle (1); heading, EquiDist and MultiPath are
    // switched off.
    modes.great_circle_mode = (int)state.range(0);
    modes.heading_mode = modes.equidist_mode = modes.multipath_mode = 0;
    long pixels = 0;
    for (auto _ : state) {
        // Home and End are set again in each iteration, so every trace starts from the same
        // selection.
        selection_state.home_index = 0;
        selection_state.end_index = 1;
        selection_state.home_click = city_entry(0).map_point;
        selection_state.end_click = city_entry(1).map_point;
        trace_path(-1);
        // Items processed is the total number of path pixels drawn over all iterations.
        pixels += path_data.path_pixel_count;
        erase_path();
    }
    state.SetItemsProcessed(pixels);
    // ShortWay mode is put back for the benchmarks that run later.
    modes.great_circle_mode = 0;
}
BENCHMARK(BM_trace_path)->Arg(0)->Arg(1);

// An EquiDist circle of 1000, 2500 and 5000 miles around London.
void BM_equidistant_circle(benchmark::State& state) {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    city_table.count = 1;
    set_point(0, 51.53f, -0.08f);
    long pixels = 0;
    for (auto _ : state) {
        // range(0) is the radius in miles; the circle's pixels are erased after each trace.
        trace_equidistant_circle(0, state.range(0));
        pixels += path_data.path_pixel_count;
        erase_path();
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_equidistant_circle)->Arg(1000)->Arg(2500)->Arg(5000);

}  // namespace
