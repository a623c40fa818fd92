/*
 * Holds the program's 20 held colours, of which entries 0..15 feed the 16-entry hardware palette.
 * held_colour works out what an entry should show now from grid_on and colors_alt, so the grid and
 * COLORS switches only swap hardware entries and never redraw pixels. The screen is drawn under
 * the palette_start greys, then fade_in_screen moves the entries step by step towards their held
 * colours and ends with load_palette_table. set_palette_entry changes the table and the hardware;
 * show_palette_entry changes the hardware only, so held_colour and later loads still return the
 * table value.
 */
#include "map/palette_scheme.h"

#include <initializer_list>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/input_waits.h"
#include "state/overlays.h"

// These are starting values: set_palette_entry, toggle_colors and the map drawing rewrite entries
// 1, 3 and 17 while the program runs.
int32_t palette_table[PALETTE_TABLE_SIZE] = {
    vga_rgb(0, 0, 0),       // 0 background, erasing
    vga_rgb(12, 12, 12),    // 1 captions; the map drawing makes it 25, 25, 25
    vga_rgb(37, 37, 34),    // 2 read-outs, kept paths, lat/long lines
    vga_rgb(29, 13, 13),    // 3 panel frames
    vga_rgb(10, 10, 21),    // 4 ocean
    vga_rgb(20, 28, 18),    // 5 land
    vga_rgb(47, 49, 51),    // 6 ice
    vga_rgb(47, 63, 38),    // 7 city dots
    vga_rgb(19, 19, 26),    // 8 grid
    vga_rgb(56, 30, 0),     // 9 equator, prime meridian, tropics
    vga_rgb(3, 63, 3),      // 10 Home
    vga_rgb(63, 24, 16),    // 11 End
    vga_rgb(15, 15, 15),    // 12 panel interiors
    vga_rgb(63, 63, 43),    // 13 paths being drawn
    vga_rgb(61, 61, 61),    // 14 titles
    vga_rgb(63, 63, 0),     // 15 mouse cursor
    vga_rgb(37, 25, 13),    // 16 COLORS land
    vga_rgb(20, 20, 20),    // 17 grid beside the lat/long lines
    vga_rgb(26, 40, 48),    // 18 COLORS entry 9
    vga_rgb(0, 0, 19),      // 19 spare
};

// load_start_palette loads these. fade_in_screen reads the hardware palette back and takes its
// starting points from them.
const int32_t palette_start[16] = {
    vga_rgb(12, 12, 12), vga_rgb(12, 12, 12), vga_rgb(37, 37, 34), vga_rgb(21, 21, 21),
    vga_rgb(16, 16, 16), vga_rgb(21, 21, 21), vga_rgb(47, 49, 51), vga_rgb(55, 55, 54),
    vga_rgb(16, 16, 16), vga_rgb(16, 16, 16), vga_rgb(3, 63, 3),   vga_rgb(23, 24, 24),
    vga_rgb(12, 12, 12), vga_rgb(55, 55, 51), vga_rgb(61, 61, 61), vga_rgb(0, 0, 0),
};


static const int32_t COLORS_FRAME = vga_rgb(11, 20, 11);
static const int32_t PLAIN_FRAME = vga_rgb(29, 13, 13);
static const int32_t YELLOW = vga_rgb(63, 63, 0);

void set_palette_entry(int index, int32_t value) {
    // An index outside 0..19 is ignored. Entries 16..19 exist only in the table, because the
    // hardware palette has 16 entries.
    if (index < 0 || index >= PALETTE_TABLE_SIZE) return;
    palette_table[index] = value;
    if (index < 16) vga_remap_palette(index, value);
}

void show_palette_entry(int index, int32_t value) {
    if (index >= 0 && index < 16) vga_remap_palette(index, value);
}

int32_t held_colour(int entry) {
    const int32_t* t = palette_table;
    switch (entry) {
    // With the grid off, entries 8 and 9 both return t[4], whatever COLORS is. With the grid on,
    // entry 9 takes t[18] under COLORS. An unknown entry gives 0.
    case colours::LAND: return modes.colors_alt ? t[16] : t[colours::LAND];
    case colours::GRID: return overlays.grid_on ? t[colours::GRID] : t[colours::OCEAN];
    case colours::EQUATOR: return !overlays.grid_on ? t[colours::OCEAN] : modes.colors_alt ? t[18] : t[colours::EQUATOR];
    default: return entry >= 0 && entry < PALETTE_TABLE_SIZE ? t[entry] : 0;
    }
}

void load_start_palette() {
    for (int i = 0; i < 16; i++) vga_remap_palette(i, palette_start[i]);
}

void load_palette_table() {
    palette_table[15] = YELLOW;
    for (int i = 0; i < 16; i++) vga_remap_palette(i, held_colour(i));
}

// ---- fade-in ----

static int red(int32_t v) { return v & 63; }
// Each component is 6 bits of the 0x00BBGGRR value: red in bits 0..5, green from bit 8 and blue
// from bit 16.
static int green(int32_t v) { return v >> 8 & 63; }
static int blue(int32_t v) { return v >> 16 & 63; }

static int32_t add_rgb(int32_t v, int dr, int dg, int db) {
    auto clamp = [](int c) { return c < 0 ? 0 : c > 63 ? 63 : c; };
    return vga_rgb(clamp(red(v) + dr), clamp(green(v) + dg), clamp(blue(v) + db));
}

// The part of the way from one value to another after step n of count.
static int32_t between(int32_t from, int32_t to, int n, int count) {
    // Integer steps: from 10 to 40 at n=1 of 4 gives 10 + 30*1/4 = 17, and n=count lands exactly
    // on b.
    auto mix = [&](int a, int b) { return a + (b - a) * n / count; };
    return vga_rgb(mix(red(from), red(to)), mix(green(from), green(to)), mix(blue(from), blue(to)));
}

// One entry's share of the twelve steps: it moves evenly from where it is at
// step `first` to its held colour (or the ocean's) by step `last`.
struct FadeTrack {
    // first and last are fade steps 0..11, inclusive. to_ocean makes the target the held colour of
    // entry 4 instead of the entry's own.
    int entry, first, last, to_ocean;
};

// Entries 8 and 9 have two tracks. They go to the ocean colour over steps 0..4, stay there over
// steps 5..7, then go to their own held colour over steps 8..11. Land (5) starts only at step 4.
static const FadeTrack fade_tracks[] = {
    {0, 0, 7, 0},  {3, 0, 7, 0},  {7, 0, 7, 0},  {11, 0, 7, 0}, {13, 0, 7, 0},
    {12, 0, 2, 0}, {15, 0, 11, 0}, {4, 0, 4, 0},  {8, 0, 4, 1},  {9, 0, 4, 1},
    {5, 4, 11, 0}, {8, 8, 11, 0}, {9, 8, 11, 0},
};
enum { FADE_TRACKS = sizeof fade_tracks / sizeof fade_tracks[0] };

void fade_in_screen() {
    int32_t cur[16];
    // cur mirrors the hardware palette through the fade and is updated with every write.
    for (int i = 0; i < 16; i++) cur[i] = vga_remap_palette(i, -1);

    // Two passes darken the red and green of the ocean, grid and equator entries by 1 each,
    // clamped at 0.
    for (int n = 0; n < 2; n++) {
        for (int e : {4, 8, 9}) {
            cur[e] = add_rgb(cur[e], -1, -1, 0);
            vga_remap_palette(e, cur[e]);
        }
        delay_ticks(2);
    }

    // The cursor colour is set before the cursor is shown. The mouse is moved only when a driver
    // is present.
    cur[15] = vga_rgb(39, 34, 59);
    vga_remap_palette(15, cur[15]);
    if (!controls.no_mouse_driver) mouse_set_position(372, 192);
    mouse_cursor(1);

    for (int n = 0; n < 4; n++) {
        cur[0] = add_rgb(cur[0], -1, -1, -1);
        vga_remap_palette(0, cur[0]);
        delay_ticks(1);
    }

    int32_t from[FADE_TRACKS];
    // from[t] is captured at the track's first step, so the interpolation starts from the colour
    // left by earlier tracks. For example, track {12,0,2} reaches one third of the way at k=0 and
    // the full value at k=2. Each changed entry is written once per step, while the mouse moves 20
    // columns right and 2 rows down.
    for (int k = 0; k < 12; k++) {
        bool changed[16] = {};
        for (int t = 0; t < FADE_TRACKS; t++) {
            const FadeTrack& f = fade_tracks[t];
            if (k < f.first || k > f.last) continue;
            if (k == f.first) from[t] = cur[f.entry];
            // The cursor fades straight to YELLOW rather than to table entry 15, which
            // load_palette_table sets afterwards.
            int32_t to = f.entry == 15 ? YELLOW : held_colour(f.to_ocean ? 4 : f.entry);
            cur[f.entry] = between(from[t], to, k - f.first + 1, f.last - f.first + 1);
            changed[f.entry] = true;
        }
        for (int e = 0; e < 16; e++)
            if (changed[e]) vga_remap_palette(e, cur[e]);
        if (!controls.no_mouse_driver) mouse_set_position(372 + 20 * k, 192 + 2 * k);
        delay_ticks(1);
    }
    // The fade ends with every entry exactly at its held colour.
    load_palette_table();
}

// ---- COLORS ----

void toggle_colors() {
    modes.colors_alt = !modes.colors_alt;
    if (modes.colors_alt) {
        // The equator takes the COLORS value only while the grid is on; with the grid off it stays
        // the ocean colour. The frame goes through set_palette_entry so that later loads keep it.
        show_palette_entry(colours::LAND, palette_table[16]);
        if (overlays.grid_on) show_palette_entry(colours::EQUATOR, palette_table[18]);
        set_palette_entry(colours::PANEL_FRAME, COLORS_FRAME);
        // Entry 17 copies the current grid colour each time COLORS is turned on.
        palette_table[17] = palette_table[colours::GRID];
    } else {
        show_palette_entry(colours::LAND, palette_table[colours::LAND]);
        show_palette_entry(colours::EQUATOR, overlays.grid_on ? palette_table[colours::EQUATOR] : palette_table[colours::OCEAN]);
        set_palette_entry(colours::PANEL_FRAME, PLAIN_FRAME);
    }
    wait_keys_released();
}
