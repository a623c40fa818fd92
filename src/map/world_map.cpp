/*
 * Paints the map in a fixed order: ocean, grid and tropics, the north cap, the outline from the
 * table, the south cap, and then the flood fills from the outline's seeds. Every fill comes after
 * the lines that bound it. Afterwards it changes the caption colour, saves the map under the city
 * window area, draws the city window through its hook when CitiesOnly is on, and draws the
 * read-out captions.
 */
#include "map/world_map.h"

#include <initializer_list>

#include "state/modes.h"
#include "frame/platform/vga.h"
#include "map/map_hooks.h"
#include "map/palette_scheme.h"
#include "map/readout_labels.h"
#include "map/world_outline.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"

void settle_marks_after_restore(int x1, int y1, int x2, int y2, bool with_marker) {
    // When the hook is unset, nothing is made right.
    if (map_hooks.settle_marks) map_hooks.settle_marks(x1, y1, x2, y2, with_marker);
}

static void draw_grid() {
    vga_set_color(colours::GRID);
    // There are 19 rows and 37 columns, 15 pixels apart, covering 50..590 by 105..375. Column
    // k=18, at x=320, is the prime meridian in the equator colour.
    for (int k = 0; k <= 18; k++) draw::line(50, 105 + 15 * k, 590, 105 + 15 * k);
    for (int k = 0; k <= 36; k++) {
        vga_set_color(k == 18 ? colours::EQUATOR : colours::GRID);
        draw::line(50 + 15 * k, 105, 50 + 15 * k, 375);
    }
    vga_set_color(colours::EQUATOR);
    // Row 240 is redrawn after the horizontal lines so that the equator colour lies over the grid
    // colour there.
    draw::line(50, 240, 590, 240);

    vga_set_line_style(0x2222);
    // The four tropic and polar rows are dashed, then the line style is set back to solid for
    // later drawing.
    for (int y : {205, 275, 141, 339}) draw::line(50, y, 590, y);
    vga_set_line_style(0xFFFF);

    define_font_size(6, 3, 5, 1, 7);
    static const struct {
        int x, y;
        const char* name;
    } names[] = {{378, 138, "Arctic"}, {240, 202, "Cancer"}, {428, 272, "Capricorn"}, {150, 336, "Antarctic"}};
    for (const auto& n : names) {
        set_text_origin(n.x, n.y);
        draw_text(n.name);
    }
}

static void draw_north_cap() {
    static const int cap[][2] = {{50, 105}, {590, 105}, {590, 127}, {500, 125}, {480, 120},
                                 {430, 115}, {340, 112}, {300, 111}, {200, 112}, {120, 124},
                                 {124, 125}, {100, 127}, {80, 128},  {50, 127},  {50, 105}};
    vga_set_color(colours::ICE);
    vga_move_to(cap[0][0], cap[0][1]);
    for (const auto& p : cap) vga_line_to(p[0], p[1]);
    // The fill starts just inside the closed polygon's top-left corner.
    vga_flood_fill(52, 107, colours::ICE);
}

// The Antarctic coast drawn with the outline closes this shape.
static void draw_south_cap() {
    vga_set_color(colours::ICE);
    vga_move_to(53, 357);
    vga_line_to(50, 357);
    vga_line_to(50, 375);
    vga_line_to(590, 375);
    vga_line_to(590, 357);
    // This fill is bounded by the Antarctic coast, so it must follow trace_outline.
    vga_flood_fill(51, 374, colours::ICE);
}

// Greenland, the last seed, is ice.
static void fill_land(const OutlineSeeds& seeds) {
    for (int i = 0; i < seeds.count; i++) {
        // Every seed but the last fills land; the last fills ice.
        int colour = i == seeds.count - 1 ? colours::ICE : colours::LAND;
        vga_set_color(colour);
        vga_flood_fill(seeds.x[i], seeds.y[i], colour);
    }
}

void draw_world_map() {
    mouse_cursor(0);
    vga_set_line_style(0xFFFF);
    vga_set_color(colours::OCEAN);
    vga_rectangle(VGA_FILL, 51, 105, 590, 375);
    draw_grid();
    draw_north_cap();

    OutlineSeeds seeds;
    trace_outline(world_outline, world_outline_words, &seeds);
    draw_south_cap();
    fill_land(seeds);

    // Set in the table too, so later palette loads keep the lighter caption colour.
    set_palette_entry(colours::CAPTION, vga_rgb(25, 25, 25));
    delay_ticks(1);
    flush_keyboard();

    // The buffer is allocated once and reused on every redraw. The map is saved before the city
    // window covers it.
    if (!save_unders.map_under_city_window.data) allocate_save_buffer(&save_unders.map_under_city_window, 107, 93);
    save_area(&save_unders.map_under_city_window, 34, 297, 140, 389);
    if (modes.cities_only && map_hooks.draw_city_window) map_hooks.draw_city_window();

    draw_readout_labels();
    flush_keyboard();
    mouse_cursor(1);
}
