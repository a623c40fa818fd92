/*
 * Draws the working screen in a fixed order and runs the command cycle on it. draw_working_screen
 * loads the pictures and start palette, then draws the right column, the framed map, the city dots
 * and finally the panel's icons, clock and prompt; start-up code can call draw_right_column and
 * draw_working_screen_after_map itself, with its own map drawn between them. run_command_cycle
 * alternates the command loop, which gathers Home and End, with the path tracer, until the loop
 * reports a quit.
 */
#include "app/command_cycle.h"

#include "cities/city_dots.h"
#include "cities/city_window.h"
#include "app/command_loop.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "paths/path_tracer.h"
#include "map/colors_button.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/world_map.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "cities/city_status.h"
#include "state/controls.h"
#include "state/overlays.h"

void draw_right_column(void (*warning)()) {
    // The pointer is hidden while the panel is filled and returned to its earlier state
    // afterwards, so it is neither painted over nor left under the fill.
    int was = hide_cursor();
    draw::fill(colours::PANEL, 0, 65, 639, 419);
    if (warning) warning();
    restore_cursor(was);
}

void draw_working_screen_after_map() {
    int was = hide_cursor();
    draw_toggle_row();
    draw_mode_panel();
    draw::fill(colours::PANEL_FRAME, 0, 438, 639, 448);
    draw_speed_label();
    apply_mouse_speed(controls.mouse_speed);
    draw_home_end_names();
    draw_window_arrows(2);
    draw_note_counter(4);
    draw_help_icon(4, 2);
    draw_city_file_icon();
    show_set_status();
    mouse_cursor(0);
    draw_multipath_icon(modes.multipath_mode);
    draw_sealanes_icon(0);
    draw_air_file_icon(0);
    draw_data_icon(0);
    draw_stop_sign();
    draw_topten_icon(0);
    draw_olympics_icon();
    draw_colors_button();
    mouse_cursor(0);
    draw_scale_icon(0);
    draw_clear_map_icon();
    draw_zones_icon(0);
    // The strip just above the map frame is repainted in the panel colour before the lat/long icon
    // is drawn.
    draw::fill(colours::PANEL, 50, 98, 590, 104);
    draw_latlong_icon(modes.cities_only ? 1 : 0);
    draw_write_names_icon(overlays.names_shown);
    draw_f10_icon(1);
    restore_cursor(was);
}

void draw_working_screen(void (*warning)()) {
    draw_dialog_pictures();
    load_start_palette();
    mouse_cursor(0);
    draw_right_column(warning);
    vga_set_color(12);
    // The red border goes round the map area before the map is drawn inside it, so the map never
    // covers the frame.
    vga_rectangle(VGA_BORDER, 49, 104, 591, 376);
    draw_world_map();
    if (overlays.city_dots_shown) plot_city_dots(CITY_DOT_COLOUR);
    draw_working_screen_after_map();
    // The clock is flagged as shown before update_pc_clock, which then draws it at once.
    overlays.clock_shown = 1;
    update_pc_clock(1);
    show_prompt_line(PROMPT_RESTING);
}

void run_command_cycle() {
    for (;;) {
        // A nonzero result from command_loop ends the cycle. A trace result of 1 leads to
        // after_path; any other result goes straight back to the command loop.
        if (command_loop() != 0) return;
        if (trace_path(-1) == 1) after_path();
    }
}
