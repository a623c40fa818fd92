// The play screen: the score band, the round box, the meter box, the
// totals and the tints and prompts between rounds.
#include "game/rounds.h"
#include "game/round_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cities/city_dots.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "game/awards.h"
#include "game/game_menu.h"
#include "game/game_sounds.h"
#include "state/game_state.h"
#include "game/scoring.h"
#include "game/targets.h"
#include "paths/coordinate_readout.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/readout_labels.h"
#include "map/world_map.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "game/game_hooks.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

// Passed as the each_pass hook of the waits in rounds.cpp, so the clock overlay keeps ticking
// through every wait; it does nothing while the clock overlay is hidden.
void keep_game_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// By-name games put the round box near the top and the other modes near the bottom. round_box,
// show_round_faults and round_end all place the box from this, so they agree only while
// target_mode stays the same through a round. Example: by_name gives 36, so the READY frame spans
// y 66 to 101.
int round_box_y0() { return game_state.target_mode == by_name ? 36 : 350; }

// With on set, the pointer is held to the map rectangle and moved to its centre; otherwise the
// ranges go back to working_mouse_ranges.
void set_game_mouse_area(int on) {
    if (on) {
        mouse_set_hrange(MAP_LEFT, MAP_RIGHT);
        mouse_set_vrange(MAP_TOP, MAP_BOTTOM);
        mouse_set_position(MAP_CENTRE_X, MAP_CENTRE_Y);
    } else {
        working_mouse_ranges();
    }
}

// The box is filled with colour 12 first, so 0 just leaves it blank. 1 then flashes it in colours
// 2 and 14 for two delay_fraction(0) pauses before it settles in colour 12 with a colour-2 frame;
// the label's colour is 1 in practice and 15 otherwise.
void meter_box(int on) {
    mouse_cursor(0);
    draw::fill(12, 5, 264, 46, 292);
    if (!on) return;
    draw::fill(2, 5, 264, 46, 292);
    draw::frame(14, 5, 264, 46, 292);
    delay_fraction(0);
    delay_fraction(0);
    draw::fill(12, 5, 264, 46, 292);
    draw::frame(2, 5, 264, 46, 292);
    draw::label(11, game_state.practice ? 1 : 15, 14, 289, "DEDA");
    draw::frame(0, 20, 268, 41, 282);
    draw::label(7, 0, 11, 282, "-");
    draw::label(7, 0, 11, 272, "+");
}

void draw_play_screen() {
    mouse_cursor(0);
    draw::frame(2, 50, 71, 590, 97);
    // the band, its middle, and the wells of the counts, the time and the faults
    static const int fills[][5] = {{1, 51, 72, 589, 96},  {12, 120, 76, 520, 92}, {0, 135, 84, 153, 90},
                                   {0, 226, 84, 242, 90}, {0, 318, 78, 380, 90},  {0, 482, 79, 500, 89}};
    for (const auto& f : fills) draw::fill(f[0], f[1], f[2], f[3], f[4]);
    define_font_size(12, 7, 9, 2, 11);
    draw::labels({{12, 14, 280, 88, "Time"}, {2, 2, 332, 87, "0:00.0"}, {12, 14, 424, 88, "Faults"},
                  {3, 14, 170, 88, "Cities"}, {11, 6, 128, 82, "ROUND"}, {11, 6, 219, 82, "TO GO"}});
}

void round_box(int form) {
    GameState& g = game_state;
    int y0 = round_box_y0();
    mouse_cursor(0);
    if (form == 0) {
        // Form 0 draws nothing: it keeps the 201x40 area where the box will stand, and round_end
        // puts that area back at (220, y0+30) after each round.
        save_area(&round_play.round_box, 220, y0 + 30, 420, y0 + 69);
        return;
    }
    int named = g.target_mode == by_name;
    if (form == 1) {
        draw::frame(13, 240, y0 + 30, 400, y0 + 65);
        draw::fill(named ? 3 : 2, 241, y0 + 31, 399, y0 + 64);
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++) draw::label(1, 14, 290 + i, y0 + 47 + j, "READY");
        draw::label(2, 0, 250, y0 + 60, "Release [L] to begin.");
        return;
    }
    draw::frame(13, 241, y0 + 31, 399, y0 + 64);
    draw::fill(named ? 2 : 4, 242, y0 + 32, 398, y0 + 63);
    vga_set_color(named ? 1 : 2);
    vga_move_to(246, y0 + 44);
    vga_line_to(246, y0 + 41);
    vga_line_to(290, y0 + 41);
    vga_move_to(394, y0 + 44);
    vga_line_to(394, y0 + 41);
    vga_line_to(350, y0 + 41);
    char n[8];
    // Counts up from rounds_to_go: with 12 to go this shows 1, and a practice game subtracts 9
    // more, so 3 to go also shows 1.
    std::snprintf(n, sizeof n, "%2d", 13 - g.rounds_to_go - 9 * g.practice);
    draw::label(11, 14, 295, y0 + 43, "ROUND");
    draw_text(n);
    draw::label(12, 15, 248, y0 + 57, "Time ");
    draw::fill(0, 288, y0 + 49, 320, y0 + 59);
    draw::label(2, 6, 290, y0 + 57, "00");
    draw::label(2, 6, 306, y0 + 57, "00");
    // Matches the 00:00 just drawn, so the count of shown seconds starts from zero with the clock.
    round_play.shown_seconds = 0;
    draw::label(2, 6, 301, y0 + 57, ":");
    draw::label(2, 6, 302, y0 + 57, ":");
    draw::label(3, 15, 330, y0 + 57, "Fault");
    draw::fill(0, 376, y0 + 49, 394, y0 + 59);
}

void show_round_faults() {
    int y0 = round_box_y0();
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 376, y0 + 49, 394, y0 + 57);
    // %2d keeps counts up to 99 right-aligned in the well cleared just above.
    std::snprintf(n, sizeof n, "%2d", game_state.round_faults);
    draw::label(2, 6, 376, y0 + 57, n);
}

void show_total_faults() {
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 482, 79, 500, 89);
    std::snprintf(n, sizeof n, "%3d", game_state.total_faults);
    draw::label(2, game_state.total_faults ? 11 : 2, 479, 86, n);
}

void show_round_counts() {
    GameState& g = game_state;
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 135, 84, 153, 90);
    draw::fill(0, 226, 84, 244, 90);
    std::snprintf(n, sizeof n, "%2d", g.rounds_played);
    draw::label(11, g.rounds_to_go == 0 ? 2 : 10, 137, 89, n);
    std::snprintf(n, sizeof n, "%2d", g.rounds_to_go);
    draw::label(11, 2, 228, 89, n);
}

void show_total_time() {
    // total_time is in hundredths of a second. 3725 prints as 0:37. in size 3, then 25 in the
    // smaller size 2, continued one pixel left of the pen's position.
    int t = game_state.total_time;
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 318, 78, 380, 90);
    select_font_size(3);
    vga_set_color(7);
    set_text_origin(322, 88);
    std::snprintf(n, sizeof n, "%1d", t / 6000);
    draw_text(n);
    draw_text(":");
    std::snprintf(n, sizeof n, "%02d", (t % 6000) / 100);
    draw_text(n);
    draw_text(".");
    int x, y;
    text_pen(&x, &y);
    select_font_size(2);
    set_text_origin(x - 1, y);
    std::snprintf(n, sizeof n, "%02d", t % 100);
    draw_text(n);
}

void ready_tint(int on) {
    // While READY shows, the land entry takes a fixed colour chosen by the colour scheme;
    // otherwise it takes back the colour held for it.
    if (on) show_palette_entry(colours::LAND, modes.colors_alt ? vga_rgb(23, 10, 0) : vga_rgb(16, 19, 15));
    else show_palette_entry(colours::LAND, held_colour(colours::LAND));
    int32_t ocean = held_colour(colours::OCEAN);
    // Bits 16 to 21 of the held ocean value are lowered by 6 while on, never below 0, and the
    // other bits stay: 40 becomes 34, and 4 becomes 0.
    int blue = (ocean >> 16) & 63;
    if (on) blue = blue >= 6 ? blue - 6 : 0;
    int32_t tinted = (ocean & 0x00FFFF) | (blue << 16);
    show_palette_entry(colours::OCEAN, tinted);
    // With the grid off, the grid and equator entries take the ocean's exact colour, tinted or
    // not, so they cannot be told apart from the sea.
    if (!overlays.grid_on) {
        show_palette_entry(colours::GRID, tinted);
        show_palette_entry(colours::EQUATOR, tinted);
    }
}

void prep_message() {
    mouse_cursor(0);
    show_prompt_line(PROMPT_PREP);
}

void sound_state_message() {
    // The label is drawn in colour 2 when the sound is on; when it is off, it is drawn in colour 1
    // with =OFF after it.
    if (game_state.sound_on) {
        draw::text(30, 2, 2, "<S>Sound");
    } else {
        draw::text(30, 2, 1, "<S>Sound");
        vga_out_text("=OFF");
    }
}
