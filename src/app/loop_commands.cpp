/*
 * Runs the small commands behind keys and icons. Each one draws its icon or message, hands the
 * work to the feature, then waits for keys or buttons to be released and puts back the prompt line
 * and the cursor. They read and change the shared records modes, overlays, controls and
 * selection_state. The two quit commands return 1, the command loop's value for quitting.
 */
#include "app/loop_commands.h"

#include "cities/city_dots.h"
#include "cities/city_file_chooser.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "app/map_commands.h"
#include "state/modes.h"
#include "app/oneline_viewer.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "app/screen_elements.h"
#include "ui/screen_layout.h"
#include "app/toggle_boxes.h"
#include "game/olympics.h"
#include "game/topten.h"
#include "paths/coordinate_readout.h"
#include "paths/path_data_panel.h"
#include "paths/path_tracer.h"
#include "paths/gmt_clock.h"
#include "cities/latlong_lines.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/world_map.h"
#include "reports/air_file.h"
#include "reports/multipath_log.h"
#include "reports/printing.h"
#include "sealanes/sea_lanes.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/erase_save.h"
#include "ui/input_waits.h"
#include "ui/key_labels.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "cities/home_end_markers.h"
#include "map/antipode_cross.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

// Esc and Alt-X: a short message, then the key strip again.
void escape_message() {
    // The quit message stays up for 9 ticks after the keys are let go, then the key strip returns.
    show_prompt_line(PROMPT_QUIT_KEYS);
    wait_keys_released();
    delay_ticks(9);
    show_prompt_line(PROMPT_STRIP);
    mouse_cursor(1);
}

void clear_text_strip(int x2) {
    // The cursor is hidden around each drawing step, as everywhere in these files.
    mouse_cursor(0);
    vga_set_color(0);
    // Blanks rows 0..15 from x 0 to x2 with colour 0.
    vga_rectangle(VGA_FILL, 0, 0, x2, 15);
    mouse_cursor(1);
}

void refresh_clock() {
    // The clock is drawn only while it is shown and the key labels are not.
    if (overlays.clock_shown && !key_labels_shown()) update_pc_clock(1);
}

void toggle_clock() {
    overlays.clock_shown = !overlays.clock_shown;
    // update_pc_clock gets 0 when the clock is hidden and 1 when it is shown.
    if (!overlays.clock_shown) update_pc_clock(0);
    else update_pc_clock(1);
}

static void write_off_duty() {
    mouse_cursor(0);
    vga_set_text_color(1);
    vga_set_text_position(1, 23);
    vga_out_text("     Off Duty     ");
    mouse_cursor(1);
}

static void close_journey() {
    // A result of 1 from finishing the log marks the journey log as unsaved.
    if (multipath_log(LOG_FINISH) == 1) journey_log.unsaved = 1;
}

// Q: leave the program.
int quit_by_key() {
    // "Off Duty" is written only outside cities-only mode.
    if (!modes.cities_only) write_off_duty();
    if (modes.multipath_mode) close_journey();
    mouse_cursor(0);
    // The map saved under the city window is put back at (34,297), but only if it was saved.
    if (save_unders.map_under_city_window.saved) restore_area(&save_unders.map_under_city_window, 34, 297);
    mouse_cursor(1);
    return 1;
}

int quit_by_stop() {
    if (modes.multipath_mode) {
        // STOP also draws the MultiPath icon with 0 before the journey is closed.
        draw_multipath_icon(0);
        close_journey();
    }
    if (!modes.cities_only) write_off_duty();
    return 1;
}

void change_speed(int delta) {
    // Speed levels run 1..5. A step outside that range changes nothing: at speed 5, +1 gives 6,
    // and neither the driver nor the label changes.
    int level = controls.mouse_speed + delta;
    if (level >= 1 && level <= 5) {
        controls.mouse_speed = level;
        apply_mouse_speed(controls.mouse_speed);
        draw_speed_label();
    }
}

void mouse_back(int x, int y) { mouse_set_position(x, y); }

// The read-out band comes back as it was: the panel's closing clears it
// (the game wants its graph gone there).
void top_ten(int x, int y) {
    // The buffer is static and kept between calls. It holds the 640x66 band at rows 0..65 while
    // the panel is open.
    static SaveBuffer band = {};
    draw_topten_icon(1);
    wait_keys_released();
    wait_mouse_released(0);
    allocate_save_buffer(&band, 640, 66);
    mouse_cursor(0);
    // The band is saved before topten_view, because closing the panel clears it.
    save_area(&band, 0, 0, 639, 65);
    topten_view(x, y);
    // The cursor is hidden again before the restore, whatever state topten_view left it in.
    mouse_cursor(0);
    restore_area(&band, 0, 0);
    band.saved = 0;
    mouse_cursor(1);
    draw_topten_icon(0);
    show_prompt_line(PROMPT_STRIP);
    // Puts the pointer back where the command started.
    mouse_back(x, y);
}

void data_panel(int from_mouse, int x, int y) {
    // With no path drawn there is no data to show, so the DATA box's clue appears instead.
    if (overlays.path_drawn) {
        draw_data_icon(1);
        show_last_data(from_mouse);
        draw_data_icon(0);
    } else {
        // the DATA box's clue leaves its prompt under it: the resting line again
        show_clue(CLUE_DATA_BOX, x, y);
        show_prompt_line(PROMPT_RESTING);
        mouse_cursor(1);
    }
    mouse_back(x, y);
}

void olympics() {
    // O and the icon do nothing while MultiPath is on.
    if (modes.multipath_mode) return;
    draw_olympics_icon_pressed();
    wait_keys_released();
    draw_olympics_icon();
    run_olympics();
}

void units(int unit) {
    if (modes.multipath_mode) return;
    set_distance_unit(unit);
    mouse_cursor(1);
}

void write_names() {
    overlays.names_shown = !overlays.names_shown;
    draw_names_overlay(0);
    draw_names_overlay(1);
    wait_keys_released();
}

// Moves the city window by a scroll key (extended code).
void scroll_window(int code) {
    // Drum turns every direction round.
    static_assert(SCAN_UP + SCAN_DOWN == SCAN_LEFT + SCAN_RIGHT);
    // The static_assert makes the single sum S = up+down equal left+right, so S - code swaps up
    // with down and left with right. For example, S - SCAN_LEFT gives SCAN_RIGHT. PgUp and PgDn
    // swap the same way.
    if (modes.drum_scroll) {
        if (code == SCAN_UP || code == SCAN_DOWN || code == SCAN_LEFT || code == SCAN_RIGHT)
            code = SCAN_UP + SCAN_DOWN - code;
        else if (code == SCAN_PGUP || code == SCAN_PGDN)
            code = SCAN_PGUP + SCAN_PGDN - code;
    }
    // With an empty table there is no city to move to.
    if (city_table.count <= 0) return;
    switch (code) {
    case SCAN_LEFT:
    case SCAN_PGUP:
        // Left and PgUp go back one page of page_step cities, wrapping once by count. For example,
        // with count 100, step 10 and window 3: 3 - 10 = -7, then -7 + 100 = 93.
        selection_state.window_city -= city_table.page_step;
        if (selection_state.window_city < 0) selection_state.window_city += city_table.count;
        break;
    case SCAN_RIGHT:
    case SCAN_PGDN:
        selection_state.window_city += city_table.page_step;
        if (selection_state.window_city >= city_table.count) selection_state.window_city -= city_table.count;
        break;
    case SCAN_DOWN:
        // Down wraps from the last city to 0; Up wraps from 0 to count-1.
        selection_state.window_city = selection_state.window_city + 1 >= city_table.count ? 0 : selection_state.window_city + 1;
        break;
    case SCAN_UP:
        selection_state.window_city = selection_state.window_city - 1 < 0 ? city_table.count - 1 : selection_state.window_city - 1;
        break;
    default:
        // Any other code leaves the window where it is.
        return;
    }
    // The window, marker and read-outs follow the new index.
    select_window_city(selection_state.window_city);
}

// These are the same six keys that scroll_window moves by.
bool is_scroll_key(int code) {
    return code == SCAN_UP || code == SCAN_DOWN || code == SCAN_LEFT || code == SCAN_RIGHT || code == SCAN_PGUP ||
           code == SCAN_PGDN;
}

