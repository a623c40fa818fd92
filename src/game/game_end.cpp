// The end of a game or a practice: the score or the practice's end, and
// the way back to the main screen.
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

// Ends a game or a practice and hands the screen back. A real game is scored on rounds_completed.
// A practice that was not bailed out first shows "End Practice" and waits for a click or key.
// After that, both paths run restore_main_screen with retiring on, report a foul-out, and redraw
// the city window or the map area.
void game_end() {
    GameState& g = game_state;
    mouse_cursor(0);
    // The saved flag is cleared after the restore, so the strip is put back at most once for each
    // save.
    if (round_play.southern_strip.saved) {
        restore_area(&round_play.southern_strip, 120, 354);
        round_play.southern_strip.saved = 0;
    }
    draw::fill(12, 0, 66, 639, 70);
    meter_box(0);
    draw_speaker(0);
    if (!g.practice) {
        score_game(g.rounds_completed);
        // Zeroing bailout_rounds_left lets the restore_main_screen(1) call below retire the
        // targets, because it retires them only when no bailout rounds remain.
        if (!g.bailed_out) g.bailout_rounds_left = 0;
    } else {
        mouse_cursor(0);
        draw::fill(0, 0, 0, 639, 64);
        show_prompt_line(PROMPT_CLEAR);
        if (!g.bailed_out) {
            draw::text(30, 24, 2, "<AnyKey> to resume ");
            static const int colours[4] = {1, 2, 6, 14};
            // The same banner is written on text rows 1 to 4 at column 33, one colour per row.
            for (int r = 0; r < 4; r++) draw::text(r + 1, 33, colours[r], "- End Practice -");
            mouse_cursor(1);
            dialog::wait_click_or_key(keep_game_clock, true);
        }
    }
    mouse_cursor(0);
    draw::fill(0, 0, 0, 639, 64);
    define_all_font_sizes();
    set_game_mouse_area(0);
    restore_main_screen(1);
    define_all_font_sizes();
    // A foul_state of 2 or more shows "Fouled out." The keyboard is flushed first, so a key
    // pressed during play cannot dismiss the message unseen.
    if (g.foul_state >= 2) {
        show_prompt_line(PROMPT_CLEAR);
        draw::text(30, 24, 11, "Fouled out.  ");
        vga_set_text_color(2);
        vga_out_text("<AnyKey>");
        flush_keyboard();
        dialog::wait_key(keep_game_clock);
    }
    mouse_cursor(0);
    show_prompt_line(PROMPT_RESTING);
    wait_keys_released();
    if (modes.cities_only) {
        // The marker goes to the city marked when the game started. If start_marked_city is
        // negative, it goes to the window's current city.
        move_current_marker(game_state.start_marked_city >= 0 ? game_state.start_marked_city : selection_state.window_city);
        draw_window_arrows(2);
    } else {
        // In AllSurface mode the map pixels saved under the city window are put back and the
        // readout labels redrawn, in place of a city window.
        restore_area(&save_unders.map_under_city_window, 34, 297);
        draw_mode_box_label(0, modes.cities_only);
        draw_readout_labels();
        draw_lonlat_labels();
    }
    if (g.target_mode == by_description) draw_mode_panel();
    city_window.busy = 0;
    if (modes.cities_only) draw_city_window(selection_state.window_city);
    mouse_cursor(1);
}

// Retiring happens only when retire is nonzero and bailout_rounds_left is 0. The surface is
// switched back to the one recorded at game start through the toggle_surface hook. The ending
// statements clear game_active and practice and park the pointer at (620, 207).
void restore_main_screen(int retire) {
    GameState& g = game_state;
    if (retire && g.bailout_rounds_left == 0) retire_targets();
    mouse_cursor(0);
    draw_readout_labels();
    if (overlays.clock_shown) update_pc_clock(0);
    set_palette_entry(10, vga_rgb(3, 63, 3));
    city_window.busy = 0;
    // The target hint sets AllSurface without redrawing anything: during
    // play the screen has the city window in Name mode and the map alone
    // in Description mode, and that is the state to switch back from.
    if (g.game_active) modes.cities_only = g.target_mode == by_name;
    if (modes.cities_only != game_state.start_cities_only) game_hooks.toggle_surface();
    else if (g.game_active) draw_mode_box_label(4, modes.cities_only);   // the hint blanked SCROLL
    // game_active is read twice above to pick the surface and the label, so it must be cleared
    // only after them.
    g.game_active = 0;
    mouse_cursor(0);
    // When dots are hidden they are plotted in the land colour, which draws over any dots left on
    // the map.
    plot_city_dots(overlays.city_dots_shown ? CITY_DOT_COLOUR : colours::LAND);
    draw::fill(12, 0, 65, 639, 97);
    draw_toggle_row();
    draw_toggle_light(1, overlays.city_dots_shown);
    draw_toggle_light(2, overlays.grid_on);
    draw_toggle_light(4, overlays.antipode_shown);
    draw_olympics_icon();
    mouse_set_position(620, 207);
    g.practice = 0;
}
