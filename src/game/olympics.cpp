// The Olympics from the main screen: set-up, then the rounds.
#include "game/olympics.h"

#include <cstring>

#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "game/awards.h"
#include "game/game_menu.h"
#include "state/controls.h"
#include "state/game_state.h"
#include "game/rounds.h"
#include "paths/path_tracer.h"
#include "cities/latlong_lines.h"
#include "map/overlays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "cities/home_end_markers.h"
#include "map/antipode_cross.h"
#include "game/game_hooks.h"
#include "state/overlays.h"
#include "state/selection.h"

// Clears the top band, rows 0 to 63 in colour 0 and then rows 0 to 64 in colour 1, and writes the
// four-line rules there in font size 14, defined just before.
static void introduction() {
    draw::fill(0, 0, 0, 639, 63);
    draw::fill(1, 0, 0, 639, 64);
    define_font_size(14, 5, 7, 2, 13);
    select_font_size(14);
    vga_set_color(6);
    set_text_origin(5, 14);
    // Each printed line is two halves drawn back to back: halves 2i and 2i+1 make line i, followed
    // by a newline.
    static const char* halves[8] = {
        "The ShortWay Olympics is a game with twelve r", "ounds.  In each round you have up to 10 sec- ",
        "onds - and three tries - to locate the target", " city. To locate it, press mouse's [L] button",
        "within 2 pixels of the target.  Prep for each", " round by pressing [L]; release to start the ",
        "clock. Superior performances earn scroll or m", "edals (Fe, Bronze, Ag, Au.)    <Esc>=bailout."};
    for (int i = 0; i < 4; i++) {
        draw_text(halves[2 * i]);
        draw_text(halves[2 * i + 1]);
        text_newline();
    }
}

// Undoes the set-up when the player backs out before the rounds: mouse ranges and main screen come
// back, and in cities-only mode the marker returns to the city that was current at the start, if
// there was one.
static void leave_before_play() {
    working_mouse_ranges();
    restore_main_screen(0);
    if (modes.cities_only && game_state.start_marked_city >= 0) move_current_marker(game_state.start_marked_city);
    show_prompt_line(PROMPT_RESTING);
    mouse_cursor(1);
}

int map_in_use() {
    // a path, circle or lane erased leaves the map bare; a kept one stays
    return selection_state.home_index >= 0 || selection_state.end_index >= 0 || path_data.path_pixel_count > 0 || overlays.map_debris;
}

void run_olympics() {
    GameState& g = game_state;
    olympics_icon_animation();
    allocate_game_buffers();
    flush_keyboard();
    mouse_cursor(0);
    remove_city_label(LABEL_HOME);
    remove_city_label(LABEL_END);
    if (!modes.cities_only && (selection_state.home_index >= 0 || selection_state.end_index >= 0)) {
        put_back_home_end_markers();
        forget_home_end();
    }
    // The per-game pick and fault tables are cleared even when the game is refused just below.
    std::memset(g.picked_this_game, 0, sizeof g.picked_this_game);
    std::memset(g.round_fault_table, 0, sizeof g.round_fault_table);
    // A table of fewer than 60 cities refuses the game before the overlays are hidden or the start
    // state is saved, so only the icon, cursor and keyboard need restoring.
    if (city_table.count < 60) {
        too_few_cities_message();
        draw_olympics_icon();
        mouse_cursor(1);
        flush_keyboard();
        return;
    }
    g.foul_state = 0;
    if (overlays.latlong_shown) show_latlong_lines(0, 0);
    game_state.start_cities_only = modes.cities_only;
    if (overlays.antipode_shown) update_antipode_cross(0, 0, 1);
    // The city current now is the one leave_before_play moves the marker back to.
    game_state.start_marked_city = selection_state.current_city;
    mouse_cursor(0);
    introduction();
    show_prompt_line(PROMPT_CLEAR);
    if (!game_menu()) {
        leave_before_play();
        return;
    }
    if (g.practice) show_practice_banner();
    // Every game that gets past the menu starts eligible for a medal.
    g.medal_eligible = 1;
    if (map_in_use()) erase_map_prompt();
    // Practice skips the name and sound prompts and keeps whatever name and sound setting
    // game_state already holds.
    if (!g.practice) {
        mouse_cursor(0);
        write_player_name(13);
        ask_player_name();
        sound_prompt();
    }
    // Cancelling the target mode also takes down the meter box and clears the top band before the
    // shared leaving steps.
    if (!choose_target_mode()) {
        meter_box(0);
        draw::fill(0, 0, 0, 639, 63);
        leave_before_play();
        draw_speaker(0);
        return;
    }
    g.game_active = 1;
    if (!modes.cities_only) game_hooks.toggle_surface();
    forget_current_marker();
    g.meter_box_drawn = 1;
    meter_box(1);
    if (g.practice) {
        show_prep_instructions();
        target_hint();
    }
    if (g.target_mode == by_name) {
        city_window.busy = 2;
        draw_city_window(selection_state.window_city);
    } else {
        // the window is up since the switch above, even when the practice
        // hint has already set AllSurface
        modes.cities_only = 1;
        game_hooks.toggle_surface();
        mouse_cursor(0);
        // In Practice the banner is written again once this band has been cleared.
        draw::fill(0, 140, 16, 450, 31);
        if (g.practice) show_practice_banner();
    }
    play_game();
}
