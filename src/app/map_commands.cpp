/*
 * Commands over the whole map. clear_map redraws the world map from scratch, then draws the city
 * dots, the current marker, the city window and the zone strip again from the shared state. The
 * toggles flip flags in overlays and modes and redraw their icons. A file-local record keeps the
 * magnifier's last pointer and target, and the Great Circle setting from before MultiPath. The
 * MultiPath toggle restores that setting when MultiPath is left or when its log fails to open.
 */
#include "app/map_commands.h"

#include "cities/city_dots.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "ui/screen_layout.h"
#include "app/toggle_boxes.h"
#include "paths/path_drawing.h"
#include "paths/path_tracer.h"
#include "paths/gmt_clock.h"
#include "paths/coordinate_readout.h"
#include "cities/latlong_lines.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/scale_bar.h"
#include "map/world_map.h"
#include "reports/multipath_log.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"


namespace {


// The magnifier's last pointer and target, and GreatCircle as it was
// before MultiPath.
struct MapCommandMemory {
    // -1 means the magnifier has not been used yet.
    int mag_last_x = -1, mag_last_y = -1;
    int mag_target_x = -1, mag_target_y = -1;
    // Great Circle as it stood when MultiPath was entered, restored when MultiPath is left.
    int great_circle_before_multipath = 0;
};

MapCommandMemory remembered;



}  // namespace


void clear_home_end_readouts() {
    reset_home_end();
    // The cursor's visibility is put back as it was found, so a caller that had it hidden keeps it
    // hidden.
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    vga_set_color(0);
    // Rows 3 and 4 span y 32..63.
    vga_rectangle(VGA_FILL, 184, 32, 330, 63);   // coordinates, rows 3 and 4
    vga_rectangle(VGA_FILL, 408, 32, 503, 63);   // local times
    // -1 marks no local time shown.
    selection_state.home_time = selection_state.end_time = -1;
    write_heading_field(3, 6, "___");
    write_heading_field(4, 6, "___");
    if (shown) mouse_cursor(1);
}


void magnifier(int x, int y) {
    mouse_cursor(0);
    int sx = x, sy = y;
    // A second press at the same pointer magnifies the block at the last target, enlarging the
    // enlargement. Otherwise the target goes to the opposite side: x>220 puts it at x 55, else at
    // 320; y>210 puts it at y 110, else at 240. For example, a pointer at (400,300) gets a target
    // at (55,110).
    if (x == remembered.mag_last_x && y == remembered.mag_last_y && remembered.mag_target_x >= 0) {
        sx = remembered.mag_target_x;
        sy = remembered.mag_target_y;
    } else {
        remembered.mag_target_x = x > 220 ? 55 : 320;
        remembered.mag_target_y = y > 210 ? 110 : 240;
    }
    remembered.mag_last_x = x;
    remembered.mag_last_y = y;
    // The whole 50x50 block is read before any drawing, because the source and the target can be
    // the same area.
    uint8_t block[50][50];
    for (int j = 0; j < 50; j++)
        for (int i = 0; i < 50; i++) {
            int c = vga_get_pixel(sx + i, sy + j);
            // A negative pixel value is stored as colour 0.
            block[j][i] = (uint8_t)(c < 0 ? 0 : c);
        }
    for (int j = 0; j < 50; j++)
        for (int i = 0; i < 50; i++) {
            vga_set_color(block[j][i]);
            // Each source pixel becomes a 2x2 square, so the target covers 100x100 pixels.
            vga_rectangle(VGA_FILL, remembered.mag_target_x + 2 * i, remembered.mag_target_y + 2 * j, remembered.mag_target_x + 2 * i + 1,
                          remembered.mag_target_y + 2 * j + 1);
        }
    mouse_cursor(1);
}

void clear_map(int from_icon, int x, int y) {
    // The Home and End read-outs go first, before anything is redrawn.
    clear_home_end_readouts();
    mouse_cursor(0);
    // In cities-only mode the map under the city window is put back before the map is redrawn.
    if (modes.cities_only && save_unders.map_under_city_window.saved) restore_area(&save_unders.map_under_city_window, 34, 297);
    // While the map redraws, the pointer is held in the box x 599..631, y 107..127.
    // working_mouse_ranges frees it afterwards.
    mouse_set_hrange(599, 631);
    mouse_set_vrange(107, 127);
    mouse_set_position(618, 117);
    vga_set_color(12);
    vga_rectangle(VGA_FILL, 31, 297, 49, 375);
    vga_rectangle(VGA_FILL, 31, 376, 150, 390);
    vga_rectangle(VGA_BORDER, 49, 104, 591, 376);
    draw_latlong_icon(modes.cities_only ? 1 : 0);
    // With the grid on, its palette entry is set to grey (20,20,20).
    if (overlays.grid_on) set_palette_entry(colours::GRID, vga_rgb(20, 20, 20));
    draw_world_map();
    // The fresh map shows no lat/long lines and no scale bar, so their state is forgotten.
    forget_latlong_lines();
    forget_scale_bar();
    if (overlays.city_dots_shown) {
        // dots_stale is set first so the dots are plotted again.
        city_table.dots_stale = 1;
        plot_city_dots(CITY_DOT_COLOUR);
        // The marker goes to the current city, or to the window city when there is none.
        move_current_marker(selection_state.current_city >= 0 ? selection_state.current_city : selection_state.window_city);
    }
    if (modes.cities_only) draw_city_window(selection_state.window_city);
    working_mouse_ranges();
    // Only a click on the icon returns the pointer to the click point.
    if (from_icon) mouse_set_position(x, y);
    if (overlays.zones_shown) show_zone_strip(1);
    // Every stored label place is reset, so labels pick their sides again. The debris flag is
    // cleared because the map under it is gone.
    for (int i = 0; i < MAX_CITIES; i++) city_entry(i).label_place = 0;
    overlays.map_debris = 0;
    mouse_cursor(1);
}

void toggle_time_zones(int by_click, int y) {
    // A click at y>=130 while the zones are shown switches zones_24h and recolours the small mark
    // at (39..43,133..135). Any other click, and every key, shows or hides the zones.
    if (by_click && y >= 130 && overlays.zones_shown) {
        modes.zones_24h = !modes.zones_24h;
        mouse_cursor(0);
        vga_set_color(modes.zones_24h ? 11 : 12);
        vga_rectangle(VGA_FILL, 39, 133, 43, 135);
        mouse_cursor(1);
        show_zone_strip(1);
    } else {
        overlays.zones_shown = !overlays.zones_shown;
        draw_zones_icon(overlays.zones_shown);
        show_zone_strip(overlays.zones_shown ? 1 : 0);
    }
    if (by_click) wait_mouse_released(0);
    else wait_keys_released();
    // The clock, if shown, is drawn again last.
    if (overlays.clock_shown) update_pc_clock(1);
}

void toggle_multipath(int by_click) {
    // MultiPath is refused while Heading or Equidist mode is on; the refusal clue shows until the
    // input is released.
    if (modes.heading_mode || modes.equidist_mode) {
        show_clue_at_pointer(CLUE_MULTIPATH_REFUSED);
        if (by_click) wait_mouse_released(0);
        else wait_keys_released();
        return;
    }
    modes.multipath_mode = !modes.multipath_mode;
    if (modes.multipath_mode) {
        // A new journey starts at zero legs and zero miles, with Home and End cleared.
        path_data.journey_legs = 0;
        path_data.journey_miles = 0;
        clear_home_end_readouts();
        if (modes.cities_only) draw_city_window(selection_state.window_city);
        // Great Circle is turned off for the journey, and its old setting is kept.
        remembered.great_circle_before_multipath = modes.great_circle_mode;
        if (modes.great_circle_mode) {
            modes.great_circle_mode = 0;
            draw_mode_panel();
        }
        // A negative result means the log did not open. MultiPath then stays off, and Great Circle
        // comes back if it was on.
        if (multipath_log(LOG_OPEN) < 0) {
            // no log, no journey
            modes.multipath_mode = 0;
            if (remembered.great_circle_before_multipath) {
                modes.great_circle_mode = 1;
                draw_mode_panel();
            }
        }
    } else {
        // Leaving MultiPath finishes the log, then asks for the end choice.
        multipath_log(LOG_FINISH);
        multipath_log(LOG_END_CHOICE);
        if (remembered.great_circle_before_multipath) {
            modes.great_circle_mode = 1;
            draw_mode_panel();
        }
    }
    draw_multipath_icon(modes.multipath_mode);
    // A click that turns MultiPath on leaves the resting prompt. A key that turns it off brings
    // back the key strip.
    if (by_click) {
        wait_mouse_released(0);
        if (modes.multipath_mode) show_prompt_line(PROMPT_RESTING);
    } else if (!modes.multipath_mode) {
        show_prompt_line(PROMPT_STRIP);
    }
}
